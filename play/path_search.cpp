// The henchmen's path search.
#include "play/path_search.h"

namespace play {

bool henchmanSupported(const PlayState&, int, int, int, int) { return true; }

int henchmanMoves(const PlayState&, int, int, int, Step[4]) { return 0; }

Step firstStepToward(const PlayState&, CellPosition, CellPosition, int, int) { return Step::none; }

}  // namespace play
