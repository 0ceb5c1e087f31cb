// The platform layer's JavaScript half, built into swarmbreak.js ahead of the module (--pre-js):
// the data folder on the browser's storage, its sync after every save, sound after the first
// touch, the page's address as the game's command line, and the debug readout.

// "?map=1&skip-intro" starts the game as "--map 1 --skip-intro" would.
if (!Module['arguments'] && typeof location !== 'undefined') {
  var swarmbreakArgs = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    swarmbreakArgs.push('--' + key);
    if (value !== '') swarmbreakArgs.push(value);
  });
  Module['arguments'] = swarmbreakArgs;
}

// The data folder lives in IndexedDB; the game starts only once its files are read back.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('swarmbreak-data');
  FS.syncfs(true, function (error) {
    if (error) err('Swarmbreak: the saved data could not be read: ' + error);
    removeRunDependency('swarmbreak-data');
  });
});

// One sync at a time; a save during a sync asks for one more after it, so the last save always
// reaches the storage and saves in quick succession cost two syncs, not one each.
var swarmbreakSync = { running: false, again: false, waiting: [] };
Module['swarmbreakPersist'] = function () {
  if (swarmbreakSync.running) {
    swarmbreakSync.again = true;
    return;
  }
  swarmbreakSync.running = true;
  FS.syncfs(false, function (error) {
    if (error) err('Swarmbreak: the data could not be saved to the browser: ' + error);
    swarmbreakSync.running = false;
    if (swarmbreakSync.again) {
      swarmbreakSync.again = false;
      Module['swarmbreakPersist']();
      return;
    }
    var waiting = swarmbreakSync.waiting;
    swarmbreakSync.waiting = [];
    waiting.forEach(function (resolve) { resolve(); });
  });
};
// Resolves once every save so far is in the browser's storage.
Module['swarmbreakPersisted'] = function () {
  return new Promise(function (resolve) {
    if (!swarmbreakSync.running) resolve();
    else swarmbreakSync.waiting.push(resolve);
  });
};
if (typeof document !== 'undefined') {
  // The log and the analytics lines are appended without a save: a hidden page keeps them too.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module['calledRun']) Module['swarmbreakPersist']();
  });
  // Browsers hold sound back until the player touches the page; SDL's audio context starts
  // suspended and resumes here (again whenever the browser suspended it).
  var swarmbreakResumeAudio = function () {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (context && context.state !== 'running') context.resume();
  };
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, swarmbreakResumeAudio, { capture: true, passive: true });
  });
}

// The debug readout: Module.swarmbreakDebug('state') and Module.swarmbreakDebug('gold 100').
Module['swarmbreakDebug'] = function (command) {
  return JSON.parse(Module['ccall']('swarmbreak_debug', 'string', ['string'], [command]));
};
Module['swarmbreakState'] = function () { return Module['swarmbreakDebug']('state'); };
Module['swarmbreakAudioState'] = function () {
  var sdl = Module['SDL2'];
  return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
};
