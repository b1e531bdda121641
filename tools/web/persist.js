// The player's files (the preference store with their progress) live in the browser's IndexedDB:
// the folder is filled from it before the game starts, and written back after each commit.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/home/web_user/.local/share';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('mechform-user-files');
  FS.syncfs(true, function (err) {
    if (err) console.warn('mechform: the saved progress could not be read: ' + err);
    removeRunDependency('mechform-user-files');
  });
});
// One write-back at a time; a commit made meanwhile is written by the next one.
Module.mechformFlush = (function () {
  var busy = false, again = false;
  function run() {
    busy = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('mechform: the progress could not be saved: ' + err);
      Module.mechformFlushed = (Module.mechformFlushed || 0) + 1;
      busy = false;
      if (again) { again = false; run(); }
    });
  }
  return function () { if (busy) again = true; else run(); };
})();
