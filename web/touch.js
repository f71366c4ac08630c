// Whether this is a touch screen, decided in the page's head before anything is drawn, so that
// the pad and the words for touch are there from the first paint and nothing moves once shown.
// A classic script of its own, run before the body is read; the page's styles key on the class.
if (window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0)
  document.documentElement.classList.add("touch");
