// What went wrong when the program does not start or stops, said on the page at once: what
// failed and what to do about it. A failure that a link brought about names the link, never
// the build.

const RaymazeFailure = (() => {
  const REBUILD = "Build the page again with scripts/web, or open it from the folder the build made.";
  const RELOAD = "Open the page again without that link.";

  // Watches the page's start: element shows the failure, say sets the status line, started()
  // whether the program has shown a frame, opening() whether a link is being followed.
  function watch({ window, element, say, started, opening, setTimeout }) {
    let failure = null, scriptLoaded = false, loadingError = null;
    const show = (text) => {
      failure = text;
      element.textContent = text;
      element.hidden = false;
      say("Not running: the program stopped.");
    };
    // Before the first frame: the program could not start.
    const failed = (what, todo = REBUILD) => {
      if (failure !== null || started()) return;
      show(`The view cannot start: ${what}. ${todo}`);
    };
    // At any time: the program stopped (emscripten's abort), while following a link or not.
    const stopped = (reason) => {
      if (failure !== null) return;
      if (opening()) show(`The link could not be followed: the program stopped (${reason}). ${RELOAD}`);
      else if (!started()) show(`The view cannot start: the program stopped (${reason}). ${REBUILD}`);
      else show(`The program stopped (${reason}). Load the page again to start again.`);
    };
    // An error while raymaze.js is still loading is its own: a page opened from disk is not told
    // which script failed, so raymaze.js's load says it, once it is known whether it ran.
    window.addEventListener("error", (event) => {
      if (started()) return;
      if (!scriptLoaded) {
        loadingError = event.message;
        return;
      }
      const file = (event.filename || "").split("/").pop() || "the program";
      failed(`${file} stopped with "${event.message}"`);
    });
    // Called by raymaze.js's script element when it has loaded and run, or failed to.
    const loaded = (module) => {
      scriptLoaded = true;
      if (typeof module.UTF8ToString !== "function")
        failed(`raymaze.js did not run${loadingError === null ? "" : ` ("${loadingError}")`}`);
    };
    setTimeout(() => { if (!started()) failed("the program has not shown a frame after ten seconds"); }, 10000);
    return { failed, stopped, loaded, failure: () => failure };
  }

  return { watch, REBUILD };
})();

export default RaymazeFailure;
