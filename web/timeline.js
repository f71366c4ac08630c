// A walk's timeline: any frame of the walk last replayed or recorded shown exactly, whichever
// way it is reached, and the walk played from the frame on show at a quarter of the program's
// pace, at its pace or at four times it. The frame on show is the module's (the session's
// frame); the timeline keeps none of its own.
"use strict";

const RaymazeTimeline = (() => {
  const { count } = typeof RaymazeWords !== "undefined" ? RaymazeWords : require("./words.js");

  // The words under the timeline for the walk's frame on show: a counter, not read out.
  const note = (frame, frames) => (frame > 0 ? `Frame ${frame} of ${frames}.` : `A walk of ${count(frames, "frame")}.`);
  // Where playing starts: the frame after the one on show; from the walk's last, its first.
  const start = (frame, frames) => (frame >= frames ? 1 : frame + 1);
  // How a speed is played, the frame loop's delay (ms) its pace: at 1 the program runs the
  // replay itself (null); slower, one frame every delay / speed; faster, speed frames a delay.
  const pace = (speed, delay) => (speed === 1 ? null : speed < 1 ? { every: delay / speed, by: 1 } : { every: delay, by: speed });
  // A tick of playing by frames: the frame to show next, or null once the walk's last is on show.
  const next = (frame, frames, by) => (frame >= frames ? null : Math.min(frames, frame + by));
  // Any frame asked for, as one of the walk's: whole, 1 to frames.
  const clamp = (frame, frames) => Math.min(frames, Math.max(1, Math.round(frame)));

  // The timeline's controls on the page, with the program's bridge and facts.
  function attach({ elements, program, facts, document, setInterval, clearInterval }) {
    let timer = null;
    const stop = () => {
      clearInterval(timer);
      timer = null;
    };
    const goTo = (frame) => {
      const { frames } = program.session();
      if (frames > 0 && Number.isFinite(frame)) program.goTo(clamp(frame, frames));
    };
    const play = (speed) => {
      stop();
      const { frame, frames } = program.session();
      if (frames === 0) return;
      const first = start(frame, frames);
      const by = pace(speed, facts.frame_delay_ms);
      if (by === null) {
        program.play(first);
        return;
      }
      program.goTo(first);
      timer = setInterval(() => {
        const now = program.session();
        const k = next(now.frame, now.frames, by.by);
        if (k === null) stop();
        else if (now.held) program.goTo(k);
      }, by.every);
    };
    // Moving by hand stops playing.
    const byHand = (frame) => {
      stop();
      goTo(frame);
    };
    const shownFrame = () => program.session().frame;
    elements.timelineSlider.addEventListener("input", () => byHand(Number(elements.timelineSlider.value)));
    elements.frameBack.addEventListener("click", () => byHand(shownFrame() - 1));
    elements.frameForward.addEventListener("click", () => byHand(shownFrame() + 1));
    elements.frameGo.addEventListener("click", () => byHand(Number(elements.frameNumber.value)));
    elements.frameNumber.addEventListener("keydown", (event) => {
      if (event.key === "Enter") byHand(Number(elements.frameNumber.value));
    });
    for (const button of elements.timeline.querySelectorAll("[data-speed]"))
      button.addEventListener("click", () => play(Number(button.dataset.speed)));

    // The timeline as the session s stands, once a display refresh.
    // Each property set only when it differs: setting one again is work for the browser.
    const set = (element, name, value) => {
      if (element[name] !== value) element[name] = value;
    };
    const show = (s) => {
      set(elements.timeline, "hidden", s.frames === 0 || s.recording);
      if (s.frames === 0) return;
      set(elements.timelineSlider, "max", String(s.frames));
      set(elements.frameNumber, "max", String(s.frames));
      set(elements.timelineSlider, "value", String(Math.max(1, s.frame)));
      if (document.activeElement !== elements.frameNumber) set(elements.frameNumber, "value", s.frame > 0 ? String(s.frame) : "");
      set(elements.timelineNote, "textContent", note(s.frame, s.frames));
    };
    return { goTo, play, stop, playing: () => timer !== null, show };
  }

  return { note, start, pace, next, clamp, attach };
})();

if (typeof module !== "undefined") module.exports = RaymazeTimeline;
