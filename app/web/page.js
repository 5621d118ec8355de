// The page around the game: the address's query as the game's options, the browser's storage as its data folder,
// vibration, offline play through the service worker, and a status line while it loads or when it fails.
'use strict';

(function () {
  const statusLine = document.getElementById('status');
  const show = (text) => {
    statusLine.textContent = text || '';
    statusLine.hidden = !text;
  };

  // Only options that choose what to play come from the address (?level=3, ?solution); the page decides where
  // the files are. The game checks the values as it does on its command line and says what is wrong.
  const kAddressOptions = ['level', 'solution', 'seed', 'fixed-step', 'show-fps', 'race', 'sketch', 'edit'];
  const gameArguments = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    if (!kAddressOptions.includes(key)) {
      console.warn(`inkfall: the address option "${key}" is not one of ${kAddressOptions.join(', ')}; ignored`);
      continue;
    }
    gameArguments.push('--' + key);
    if (value !== '') gameArguments.push(value);
  }
  // A shared level's link: ".../#level=CODE" plays that level (once its own solution has won it).
  const shared = /^#level=([A-Za-z0-9_-]+)$/.exec(location.hash);
  if (shared) gameArguments.push('--code', shared[1]);

  // Progress lives in the browser's IndexedDB, mounted over the data folder before the game starts; the game asks
  // for a save after every committed write, and the page saves again when it is hidden or left.
  const kDataFolder = '/data';
  let saving = false;
  let saveAgain = false;
  function save() {
    if (!Module.FS) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    Module.FS.syncfs(false, (error) => {
      saving = false;
      if (error) console.warn('inkfall: progress could not be written to the browser storage: ' + error);
      if (saveAgain) {
        saveAgain = false;
        save();
      }
    });
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') save();
  });
  window.addEventListener('pagehide', save);

  // Stderr carries the engine log ("[level] text"), the seed the game started from, and the game's own failures
  // ("inkfall: ...").
  function printError(line) {
    const logged = /^\[(debug|info|warning|error)\] /.exec(line);
    if (/^inkfall: seed \d+$/.test(line)) {
      console.log(line);
    } else if (!logged) {
      console.error(line);
      show(line.replace(/^inkfall: /, ''));
    } else if (logged[1] === 'error') {
      console.error(line);
    } else if (logged[1] === 'warning') {
      console.warn(line);
    } else {
      console.log(line);
    }
  }

  const started = performance.now();
  // For the page's tests: when the first frame was drawn, and whether a save is still under way.
  window.inkfall = { firstFrameMs: null, saving: () => saving || saveAgain, sharedLink: null };

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: gameArguments,
    print: (line) => console.log(line),
    printErr: printError,
    setStatus: (text) => show(text ? text.replace(/\(\d+\/\d+\)/, '').trim() : ''),
    preRun: [function mountStorage() {
      const FS = Module.FS;
      FS.mkdir(kDataFolder);
      FS.mount(FS.filesystems.IDBFS, {}, kDataFolder);
      Module.addRunDependency('storage');
      FS.syncfs(true, (error) => {
        // Without storage (some private modes) the game still plays; progress then lasts for the visit.
        if (error) console.warn('inkfall: the browser storage cannot be read; progress is not kept: ' + error);
        Module.removeRunDependency('storage');
      });
    }],
    onAbort: (reason) => show('The game stopped: ' + reason),
    // Called by the game.
    inkfallPersist: save,
    // A level shared from the editor: the page's address becomes its link, offered on the clipboard where allowed.
    inkfallShared: (code) => {
      history.replaceState(history.state, '', '#level=' + code);
      window.inkfall.sharedLink = location.href;
      if (navigator.clipboard) navigator.clipboard.writeText(location.href).catch(() => {});
    },
    // PLAY CODE: a code or a link pasted by the player; the game reads Module.inkfallAsked, this many characters.
    inkfallAskCode: () => {
      const pasted = window.prompt('Paste a level code or link') || '';
      Module.inkfallAsked = pasted.replace(/^.*#level=/, '').replace(/[^A-Za-z0-9_-]/g, '');
      return Module.inkfallAsked.length;
    },
    inkfallFirstFrame: () => {
      window.inkfall.firstFrameMs = performance.now() - started;
      show('');
      registerWorker();
    },
    // Vibration needs the browser's permission, which it gives after the player's first touch or click.
    inkfallVibrate: (milliseconds) => {
      if (typeof navigator.vibrate !== 'function') return;
      if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
      navigator.vibrate(milliseconds);
    },
  };

  window.addEventListener('error', (event) => show('The game stopped: ' + event.message));

  // What a notch, rounded corners or a home bar cover, as the browser's safe-area insets say (the page asks for
  // the whole screen with viewport-fit=cover); the game keeps its interface inside the rest. The probe's padding
  // is the insets, read again whenever the window changes.
  const probe = document.createElement('div');
  probe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; ' +
    'padding: var(--inkfall-safe-top, env(safe-area-inset-top, 0px)) var(--inkfall-safe-right, env(safe-area-inset-right, 0px)) ' +
    'var(--inkfall-safe-bottom, env(safe-area-inset-bottom, 0px)) var(--inkfall-safe-left, env(safe-area-inset-left, 0px));';
  document.documentElement.appendChild(probe);
  function readSafeArea() {
    const style = getComputedStyle(probe);
    Module.inkfallSafeArea = {
      top: parseFloat(style.paddingTop) || 0, bottom: parseFloat(style.paddingBottom) || 0,
      left: parseFloat(style.paddingLeft) || 0, right: parseFloat(style.paddingRight) || 0,
    };
  }
  readSafeArea();
  // Asked by the game each frame for one side ('top', 'bottom', 'left', 'right'), in the canvas's pixels.
  Module.inkfallSafeSide = (side) => {
    const value = Module.inkfallSafeArea[side];
    const canvas = Module.canvas;
    return value > 0 && canvas.clientHeight ? value * canvas.height / canvas.clientHeight : 0;
  };
  window.addEventListener('resize', readSafeArea);
  window.addEventListener('orientationchange', readSafeArea);
  // For the page's tests, which stand in for a phone's notch: insets in CSS pixels.
  window.inkfall.setSafeArea = (insets) => {
    for (const side of ['top', 'right', 'bottom', 'left'])
      document.documentElement.style.setProperty('--inkfall-safe-' + side, (insets[side] || 0) + 'px');
    readSafeArea();
  };

  // Browsers let a page make sound only after a gesture, and count the end of a touch (not its start, where SDL
  // listens) as one: each gesture resumes the game's AudioContext until it runs.
  const kGestures = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  const stopListening = () => kGestures.forEach((name) => document.removeEventListener(name, startSound, true));
  function startSound() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (audio.state === 'running') {
      stopListening();
      return;
    }
    audio.resume().then(() => {
      if (audio.state === 'running') stopListening();
    }, (error) => console.warn('inkfall: the browser did not start the sound: ' + error));
  }
  for (const name of kGestures) document.addEventListener(name, startSound, true);

  // The browser's back button pauses (and resumes) instead of leaving the game: an entry of the page's own stands
  // in front of it in the history and is put back each time back takes it.
  history.pushState({ inkfall: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ inkfall: true }, '');
    if (Module._inkfall_back) Module._inkfall_back();
  });

  // Offline play, registered once the game is on screen: by then the page has fetched every file the worker keeps,
  // and the worker takes them from the browser's cache instead of downloading them a second time.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('inkfall: no offline play: ' + error);
    });
  }
})();
