// What the browser test puts into the game's page before the page's own scripts run.

// Every sound the page starts, as [sample rate, seconds]: the recorded narration is the only sound
// decoded at Opus's 24 kHz (the game makes its own sounds at 22.05 kHz).
window.mechformPlayed = [];
(function () {
  var start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    if (this.buffer) window.mechformPlayed.push([this.buffer.sampleRate, this.buffer.duration]);
    return start.apply(this, arguments);
  };
})();

// At each change of the page's visibility: whether it is shown, the game's time as its last frame
// left it, and (once they have had time to follow) its sound contexts' states.
window.mechformVisibility = [];
document.addEventListener('visibilitychange', function () {
  var seen = {state: document.visibilityState, time: Module.mechformTime, frames: Module.mechformFrames};
  window.mechformVisibility.push(seen);
  setTimeout(function () { seen.sound = window.mechformSoundStates ? window.mechformSoundStates() : []; }, 300);
});

// A standard-layout gamepad, plugged in before the game starts: mechformPad.press(button, down)
// works its buttons (0 is A, 12 to 15 the d-pad up, down, left, right).
window.mechformPad = (function () {
  var pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, function () { return {pressed: false, touched: false, value: 0}; }),
  };
  navigator.getGamepads = function () { return [pad, null, null, null]; };
  pad.press = function (button, down) {
    pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
    pad.timestamp = performance.now();
  };
  return pad;
})();
