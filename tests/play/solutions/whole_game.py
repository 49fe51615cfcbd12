#!/usr/bin/python3
"""Plays the whole full game from level 1 to the victory with the levels' solutions one after
another: each solution is shifted to the frame at which its level begins. A level waits for its
first key, so it plays alike wherever it begins: each level is replayed alone first (all at once)
to learn how many frames it takes, and then the whole game is played in one run. After the
victory the record is entered, and the records file must then hold the game's final score on
level 25."""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

gamesim, folder = sys.argv[1], sys.argv[2]
LEVEL_FRAMES = 12000


def read_script(path):
    lines = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            if fields and not fields[0].startswith('#'):
                lines.append((int(fields[0]), fields[1:]))
    return lines


def run(script, frames, work, start_level=1):
    keys = os.path.join(work, 'game.keys')
    with open(keys, 'w') as f:
        for frame, names in script:
            f.write(' '.join([str(frame)] + names) + '\n')
    state = os.path.join(work, 'state.txt')
    records = os.path.join(work, 'records.txt')
    result = subprocess.run([gamesim, '--build', 'full', '--start-level', str(start_level), '--frames', str(frames),
                             '--keys', keys, '--state', state, '--records', records], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit('FAILED: gamesim exited %d: %s' % (result.returncode, result.stderr.strip()))
    with open(state) as f:
        return [line.rstrip('\n') for line in f]


def first(lines, pattern):
    for line in lines:
        if re.search(pattern, line):
            return int(line.split()[0])
    return None


def target_of(level):
    return r'screen=credits ' if level == 25 else r'screen=level level=%d ' % (level + 1)


def frames_alone(level, solution):
    """The first frame of what follows level `level` when it is played alone from its start."""
    with tempfile.TemporaryDirectory() as work:
        lines = run(solution, LEVEL_FRAMES, work, level)
    return first(lines, target_of(level))


solutions = {level: read_script(os.path.join(folder, 'level-%02d.keys' % level)) for level in range(1, 26)}
with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
    alone = dict(zip(solutions, pool.map(frames_alone, solutions, solutions.values())))
for level, won in alone.items():
    if won is None:
        sys.exit('FAILED: level %d is not won by its solution within %d frames' % (level, LEVEL_FRAMES))

with tempfile.TemporaryDirectory() as work:
    script = []
    begins = {}
    begin = 1
    for level in range(1, 26):
        # The level waits for its first key, so the solution starts at the frame the level began.
        begins[level] = begin
        script += [(begin - 1 + frame, names) for frame, names in solutions[level]]
        begin += alone[level] - 1
    # The victory credits, then any key: the record entry; Enter keeps the letters AAA.
    script += [(begin + 30, ['ENTER']), (begin + 31, []), (begin + 60, ['ENTER']), (begin + 61, [])]
    lines = run(script, begin + 120, work)
    for level in range(1, 26):
        won = first(lines[begins[level] - 1:], target_of(level))
        if won is None:
            sys.exit('FAILED: level %d is not won in the whole game; the last state: %s' % (level, lines[-1]))
        if won != begins[level] - 1 + alone[level]:
            sys.exit('FAILED: level %d is won at frame %d of the whole game, not %d frames after its start as alone'
                     % (level, won, alone[level] - 1))
        dead = [line for line in lines[begins[level] - 1:won - 1] if re.search(r'runner=\d+,\d+,dead', line)]
        if dead:
            sys.exit('FAILED: the runner died on the way: %s' % dead[0])
        print('level %d won at frame %d' % (level, won))
    final = lines[begin - 2]
    score = int(re.search(r'score=(\d+)', final).group(1))
    lives = int(re.search(r'lives=(\d+)', final).group(1))
    if lives != 10 + 25:
        sys.exit('FAILED: expected 35 lives after 25 levels without a death, got: %s' % final)
    if first(lines, r'screen=records ') is None:
        sys.exit('FAILED: the records screen did not follow the entry; the last state: %s' % lines[-1])
    with open(os.path.join(work, 'records.txt')) as f:
        records = f.read()
    if '%d 25 AAA\n' % score not in records:
        sys.exit('FAILED: the records file lacks "%d 25 AAA":\n%s' % (score, records))
    print('the whole game is won with %d points; the records file holds it' % score)
