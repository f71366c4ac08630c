// Recording a walk: from the start, the keys of every frame until Stop or until the walk is
// full, then the walk's text and its link.
import RaymazeWords from "./words.js";
import within from "./within.js";

const RaymazeRecording = (() => {
  const { count } = RaymazeWords;

  // The words once a recording stops: its frames, and whether it filled the walk.
  const stoppedWords = (frames, full) =>
    full ? `Recorded ${count(frames, "frame")}, the most a walk holds: the recording stopped there.`
         : `Recorded ${count(frames, "frame")}.`;

  // The record button and what it shows, with the program's bridge; walkLink() is the address
  // of the walk recorded, showLink(address) shows one.
  function attach({ container, program, walkLink, showLink }) {
    const elements = within(container, ["record", "replay", "walk-label", "walk-text"]);
    const stopped = () => {
      const { full } = program.session();
      const walk = program.recorded();
      elements.replay.textContent = stoppedWords(walk.frames, full);
      elements.walkText.value = walk.runs;
      elements.walkLabel.hidden = walk.frames === 0;
      if (walk.frames > 0) showLink(walkLink());
    };
    // Starts a recording, or stops the one going.
    const toggle = () => {
      const on = !program.session().recording;
      program.record(on);
      elements.record.textContent = on ? "Stop" : "Record a walk";
      if (on) elements.replay.textContent = "Recording from the start.";
      else stopped();
    };
    elements.record.addEventListener("click", toggle);
    // Once a display refresh, the session as it stands (s) and as the refresh before read it
    // (before): a recording that stopped by itself, full, is said.
    const draw = (s, before) => {
      const words = s.recording ? "Stop" : "Record a walk";
      if (elements.record.textContent !== words) elements.record.textContent = words;
      if (before !== null && before.recording && !s.recording && s.full) stopped();
    };
    return { toggle, draw };
  }

  return { stoppedWords, attach };
})();

export default RaymazeRecording;
