// JavaScript helpers of Emscripten's that SDL's audio calls from its inline JavaScript, where the
// linker cannot see them: naming them here keeps them in swarmbreak.js.
mergeInto(LibraryManager.library, {
  swarmbreak_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  swarmbreak_keep_sdl_helpers: function () {},
});
