// Input: the arrow keys' levels from the keyboard and the pad, the page's other keys, and the
// events of the page that let go of what is held.
import within from "./within.js";

const RaymazeInput = (() => {
  const ARROWS = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"];

  // The arrows' levels: an arrow is held while the keyboard holds its key or any finger or
  // button holds it on the pad. send(name) is called after every change of what holds it.
  function holds(send) {
    const keyboard = new Set();
    const pad = Object.fromEntries(ARROWS.map((name) => [name, new Set()]));
    const onPad = (name) => pad[name].size > 0;
    const level = (name) => keyboard.has(name) || onPad(name);
    return {
      level,
      onPad,
      keyDown(name) { keyboard.add(name); send(name); },
      keyUp(name) {
        if (!keyboard.delete(name)) return false;
        send(name);
        return true;
      },
      padDown(name, pointer) { pad[name].add(pointer); send(name); },
      padUp(name, pointer) { if (pad[name].delete(pointer)) send(name); },
      letGoOfKeyboard() {
        keyboard.clear();
        for (const name of ARROWS) send(name);
      },
      letGoOfEverything() {
        for (const name of ARROWS) pad[name].clear();
        this.letGoOfKeyboard();
      },
    };
  }

  // What a key pressed on the page asks for: an arrow held, a column chosen one to the left or
  // right, pause, one frame, or recording a walk; nothing for any other key, or with a
  // modifier held.
  function command(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return null;
    if (ARROWS.includes(event.key)) return { arrow: event.key };
    if (event.key === ",") return { choose: -1 };
    if (event.key === ".") return { choose: +1 };
    if (event.key === "p" || event.key === "P") return { pause: true };
    if (event.key === "n" || event.key === "N") return { step: true };
    if (event.key === "w" || event.key === "W") return { record: true };
    return null;
  }

  // Typing in a text field keeps its keys.
  function typing(target) {
    return target !== null && typeof target === "object" &&
      (target.isContentEditable === true || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName || ""));
  }

  // Wires the page's keys, its pad and its focus to the holds and to the page's commands:
  // act({choose | pause | step}); hint(shown) for the line that says how to get the keys back.
  // container: the view's panel, holding the view and the pad; its document and window are the
  // page's.
  function attach({ container, held, act, hint }) {
    const document = container.ownerDocument, window = document.defaultView;
    const { view, pad } = within(container, ["view", "pad"]);
    window.addEventListener("keydown", (event) => {
      if (typing(event.target)) return;
      const wanted = command(event);
      if (wanted === null) return;
      if (wanted.arrow) {
        // The arrows walk wherever the page has the focus, and never scroll it.
        event.preventDefault();
        held.keyDown(wanted.arrow);
      } else {
        act(wanted);
      }
    });
    window.addEventListener("keyup", (event) => {
      if (held.keyUp(event.key)) event.preventDefault();
    });
    // Keys held when the focus moves are let go, and so is everything held, the pad too, when
    // the page loses the keyboard or goes out of sight: a release may never reach the page.
    document.addEventListener("focusin", () => held.letGoOfKeyboard());
    view.addEventListener("blur", () => held.letGoOfKeyboard());
    window.addEventListener("blur", () => {
      held.letGoOfEverything();
      hint(true);
    });
    window.addEventListener("focus", () => hint(false));
    document.addEventListener("visibilitychange", () => { if (document.hidden) held.letGoOfEverything(); });
    document.addEventListener("pointerdown", () => hint(false));

    // The pad: each arrow held while a finger or a button presses it, let go on release,
    // cancel, or leaving it.
    for (const button of pad.querySelectorAll("button")) {
      const name = button.dataset.key;
      button.addEventListener("pointerdown", (event) => {
        event.preventDefault();
        // A touch is captured by the element it began on; released, leaving the arrow ends it.
        if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
        held.padDown(name, event.pointerId);
      });
      for (const type of ["pointerup", "pointercancel", "pointerleave"])
        button.addEventListener(type, (event) => held.padUp(name, event.pointerId));
      button.addEventListener("contextmenu", (event) => event.preventDefault());
    }
  }

  return { ARROWS, holds, command, typing, attach };
})();

export default RaymazeInput;
