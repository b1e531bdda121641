// Browsers keep a page's sound suspended until the player touches, clicks or presses a key, and
// allow fullscreen and an orientation lock only from such a gesture: the first one does all three.
// A hidden tab's sound is suspended until it shows again.
(function () {
  var contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (!Original) return;
    // Each context the sound library makes is kept, to be resumed on the first gesture.
    var Recording = function (options) {
      var ctx = new Original(options);
      contexts.push(ctx);
      return ctx;
    };
    Recording.prototype = Original.prototype;
    window[name] = Recording;
  });
  // What the sound contexts are doing ("suspended", "running"), for the browser test.
  window.mechformSoundStates = function () { return contexts.map(function (c) { return c.state; }); };
  function firstGesture(e) {
    contexts.forEach(function (ctx) { if (ctx.state === 'suspended') ctx.resume(); });
    // A phone (a touch, not a mouse) plays fullscreen in landscape.
    if (e.type === 'touchend' && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
    ['touchend', 'mousedown', 'keydown'].forEach(function (t) { window.removeEventListener(t, firstGesture, true); });
  }
  ['touchend', 'mousedown', 'keydown'].forEach(function (t) { window.addEventListener(t, firstGesture, true); });
  // A hidden tab is silent: the game stops its time then (its focus pause), and the browser would
  // otherwise play on whatever sound was running. What was playing plays again when it comes back.
  var hushed = [];
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      hushed = contexts.filter(function (ctx) { return ctx.state === 'running'; });
      hushed.forEach(function (ctx) { ctx.suspend(); });
    } else {
      hushed.forEach(function (ctx) { ctx.resume(); });
      hushed = [];
    }
  });
})();
