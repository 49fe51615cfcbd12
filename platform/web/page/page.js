// The page around the game: the canvas it draws on, scaled by whole pixels; the keys, as key
// codes in the game's key state; the played audio, through Web Audio at 44,100 Hz; the event
// log in the console; message boxes, the end of the game and a crash report on the page. The
// program calls it as Module.page (platform/web/browser.cpp).
"use strict";

(function () {
  const parameters = new URLSearchParams(location.search);
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d");
  const picture = context.createImageData(640, 480);
  const pictureWords = new Uint32Array(picture.data.buffer);
  const soundNote = document.getElementById("sound-note");
  const frameCount = document.getElementById("frame-count");
  const logLines = [];
  const kAudioRate = 44100;
  const kMostQueuedFrames = 44100 / 4;  // older audio is dropped beyond a quarter of a second
  // Keys whose browser action (scrolling, leaving the page's focus) would get in the game's way.
  const kKeepFromBrowser = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Space", "PageUp",
    "PageDown", "Home", "End", "Tab", "Backspace", "Enter", "Escape", "AltLeft", "AltRight", "F1", "F3", "F10"]);

  let keyHeap = null;
  let keyState = 0;
  let audio = null;
  let audioQueue = [];
  let audioQueued = 0;

  const page = {
    animationFrames: 0,
    frame: 0,
    stopFrame: parameters.has("stop") ? Number(parameters.get("stop")) : Infinity,
    stateLines: {},
    keyCodes: {},
    audioPeak: 0,
    audioState: () => (audio ? audio.state : "none"),

    showPicture(heap32, first, pitchWords) {
      for (let y = 0; y < 480; ++y) {
        const row = first + y * pitchWords;
        const out = y * 640;
        for (let x = 0; x < 640; ++x) {
          const pixel = heap32[row + x];  // 0x00RRGGBB
          pictureWords[out + x] = 0xff000000 | ((pixel & 0xff) << 16) | (pixel & 0xff00) | ((pixel >>> 16) & 0xff);
        }
      }
      context.putImageData(picture, 0, 0);
    },
    showFrameNumber(frame) {
      page.frame = frame;
      frameCount.hidden = false;
      frameCount.textContent = "frame " + frame;
    },
    showStateLine(frame, line) {
      page.stateLines[frame] = line;
    },
    bindKeyState(heap, address) {
      keyHeap = heap;
      keyState = address;
    },
    queueAudio(heap16, first, count) {
      const frames = count >> 1;
      const left = new Float32Array(frames);
      const right = new Float32Array(frames);
      for (let i = 0; i < frames; ++i) {
        left[i] = heap16[first + 2 * i] / 32768;
        right[i] = heap16[first + 2 * i + 1] / 32768;
      }
      audioQueue.push({ left, right, at: 0 });
      audioQueued += frames;
      while (audioQueued > kMostQueuedFrames && audioQueue.length > 1) {
        const dropped = audioQueue.shift();
        audioQueued -= dropped.left.length - dropped.at;
      }
    },
    log(line) {
      console.log(line);
      logLines.push(line);
      if (logLines.length > 200) {
        logLines.shift();
      }
    },
    showMessage(caption, text) {
      const box = document.getElementById("message");
      box.hidden = false;
      box.textContent = caption + "\n\n" + text;
    },
    gameEnded(exitCode) {
      const box = document.getElementById("ended");
      box.hidden = false;
      box.textContent = "The game has ended (exit code " + exitCode + "). Reload the page to play again.";
    },
    showCrash(reason) {
      const box = document.getElementById("crash");
      box.hidden = false;
      box.textContent = "The game has crashed: " + reason + "\n\nThe event log's last lines:\n" + logLines.join("\n");
    },
  };

  function countAnimationFrames() {
    page.animationFrames = (page.animationFrames + 1) >>> 0;
    requestAnimationFrame(countAnimationFrames);
  }
  requestAnimationFrame(countAnimationFrames);

  // Audio: one context at the game's rate, pulling from the queue; browsers start it only after
  // a key press or a click on the page.
  function playQueued(event) {
    const left = event.outputBuffer.getChannelData(0);
    const right = event.outputBuffer.getChannelData(1);
    let peak = page.audioPeak;
    for (let i = 0; i < left.length; ++i) {
      const chunk = audioQueue[0];
      if (chunk === undefined) {
        left[i] = 0;
        right[i] = 0;
        continue;
      }
      left[i] = chunk.left[chunk.at];
      right[i] = chunk.right[chunk.at];
      peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
      if (++chunk.at === chunk.left.length) {
        audioQueue.shift();
      }
      --audioQueued;
    }
    page.audioPeak = peak;
  }
  function startAudio() {
    if (audio === null) {
      const AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (AudioContextType === undefined) {
        soundNote.textContent = "This browser has no Web Audio: the game plays without sound.";
        return;
      }
      audio = new AudioContextType({ sampleRate: kAudioRate });
      const node = audio.createScriptProcessor(2048, 0, 2);
      node.onaudioprocess = playQueued;
      node.connect(audio.destination);
      audio.onstatechange = () => {
        soundNote.hidden = audio.state === "running";
      };
    }
    if (audio.state !== "running") {
      audio.resume().then(() => {
        soundNote.hidden = audio.state === "running";
      }, () => {});
    }
    soundNote.hidden = audio.state === "running";
  }
  startAudio();

  // Keys: by their place on the keyboard (event.code), into the game's key state.
  function setKey(event, down) {
    const code = page.keyCodes[event.code];
    if (code === undefined || keyHeap === null) {
      return false;
    }
    keyHeap()[keyState + code] = down ? 0x80 : 0;
    return true;
  }
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }
  window.addEventListener("keydown", (event) => {
    startAudio();
    if (event.code === "Enter" && event.altKey) {
      // Alt+Enter is the browser's full screen here; the game does not see the Enter.
      toggleFullScreen();
      event.preventDefault();
      return;
    }
    // Ctrl is one of the game's keys; with it (or Meta) held the browser's shortcuts still work.
    if (setKey(event, true) && kKeepFromBrowser.has(event.code) && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
    }
  });
  window.addEventListener("keyup", (event) => {
    if (setKey(event, false) && kKeepFromBrowser.has(event.code)) {
      event.preventDefault();
    }
  });
  window.addEventListener("blur", () => {
    if (keyHeap !== null) {
      keyHeap().fill(0, keyState, keyState + 256);
    }
  });
  window.addEventListener("mousedown", startAudio);
  window.addEventListener("touchstart", startAudio);
  document.getElementById("full-screen").addEventListener("click", () => {
    toggleFullScreen();
    canvas.focus();
  });

  // The canvas is scaled by the largest whole number that fits the window (or the screen).
  function fitCanvas() {
    const full = document.fullscreenElement !== null && document.fullscreenElement !== undefined;
    const width = full ? window.innerWidth : window.innerWidth - 16;
    const height = full ? window.innerHeight : window.innerHeight - 48;
    const scale = Math.max(1, Math.floor(Math.min(width / 640, height / 480)));
    canvas.style.width = 640 * scale + "px";
    canvas.style.height = 480 * scale + "px";
  }
  window.addEventListener("resize", fitCanvas);
  document.addEventListener("fullscreenchange", fitCanvas);
  fitCanvas();

  window.Module = {
    page,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (reason) => page.showCrash(String(reason)),
  };
  window.addEventListener("error", (event) => page.showCrash(event.message));
})();
