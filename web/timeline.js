// A walk's timeline: any frame of the walk last replayed or recorded shown exactly, whichever
// way it is reached, and the walk played from the frame on show at a quarter of the program's
// pace, at its pace or at four times it. The frame on show and the pace are the module's (the
// session's); the timeline keeps neither, nor any clock.
import RaymazeWords from "./words.js";
import within from "./within.js";

const RaymazeTimeline = (() => {
  const { count } = RaymazeWords;

  // The words under the timeline for the walk's frame on show: a counter, not read out.
  const note = (frame, frames) => (frame > 0 ? `Frame ${frame} of ${frames}.` : `A walk of ${count(frames, "frame")}.`);
  // Any frame asked for, as one of the walk's: whole, 1 to frames.
  const clamp = (frame, frames) => Math.min(frames, Math.max(1, Math.round(frame)));

  // The timeline's controls on the page, with the program's bridge and facts: a Play button for
  // each of the program's speeds. A frame asked for by hand is held on show, which stops any
  // playing.
  function attach({ container, program, facts }) {
    const document = container.ownerDocument;
    const elements = { timeline: container, ...within(container, ["frame-back", "frame-forward", "frame-go", "frame-number",
                                                                   "play-speeds", "timeline-note", "timeline-slider"]) };
    // A Play button for each speed, named for what it does; the one playing is pressed.
    const speeds = facts.play_speeds.map((speed) => {
      const button = Object.assign(document.createElement("button"), { type: "button", textContent: speed.name,
                                                                         id: `play-${speed.quarters}` });
      button.setAttribute("aria-label", `Play at ${speed.name}`);
      button.setAttribute("aria-pressed", "false");
      button.addEventListener("click", () => program.play(speed.quarters));
      elements.playSpeeds.append(" ", button);
      return { speed, button };
    });
    // A frame the walk does not have, asked for by number, is refused in words until another
    // frame is shown.
    let refused = null;
    const show = (frame) => {
      const { frames } = program.session();
      refused = null;
      if (Number.isFinite(frame)) program.show(clamp(frame, frames));
    };
    const go = () => {
      const text = elements.frameNumber.value, asked = Number(text);
      const { frames } = program.session();
      refused = Number.isInteger(asked) && text !== "" && program.show(asked) ? null :
        `The walk has ${count(frames, "frame")}: there is no frame ${text === "" ? "without a number" : text}.`;
      // Refused, the walk stands where it was and no frame comes to redraw the timeline: the
      // words are put there now.
      if (refused !== null) elements.timelineNote.textContent = refused;
    };
    const shownFrame = () => program.session().frame;
    elements.timelineSlider.addEventListener("input", () => show(Number(elements.timelineSlider.value)));
    elements.frameBack.addEventListener("click", () => show(shownFrame() - 1));
    elements.frameForward.addEventListener("click", () => show(shownFrame() + 1));
    elements.frameGo.addEventListener("click", go);
    elements.frameNumber.addEventListener("keydown", (event) => {
      if (event.key === "Enter") go();
    });

    // The timeline drawn as the session s stands, once a display refresh.
    // Each property set only when it differs: setting one again is work for the browser.
    const set = (element, name, value) => {
      if (element[name] !== value) element[name] = value;
    };
    const draw = (s) => {
      set(elements.timeline, "hidden", s.frames === 0 || s.recording);
      if (s.frames === 0) return;
      set(elements.timelineSlider, "max", String(s.frames));
      set(elements.frameNumber, "max", String(s.frames));
      set(elements.timelineSlider, "value", String(Math.max(1, s.frame)));
      if (document.activeElement !== elements.frameNumber) set(elements.frameNumber, "value", s.frame > 0 ? String(s.frame) : "");
      set(elements.timelineNote, "textContent", refused ?? note(s.frame, s.frames));
      for (const { speed, button } of speeds) {
        const pressed = String(s.replaying && !s.paused && s.pace === speed.quarters);
        if (button.getAttribute("aria-pressed") !== pressed) button.setAttribute("aria-pressed", pressed);
      }
    };
    return { show, draw };
  }

  return { note, clamp, attach };
})();

export default RaymazeTimeline;
