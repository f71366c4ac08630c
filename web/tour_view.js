// The tour on the page: each stop taken by the module (the moment, its frame made and held),
// then its words beside the part of the page it is about, which is brought into view.
import RaymazeTour from "./tour.js";
import within from "./within.js";

const RaymazeTourView = (() => {
  // Places of the corner's search looked at in one task.
  const SEARCH_PLACES = 2;

  // The tour's box, words and link, with the program's bridge and facts. parts are the
  // elements a stop may pick out, by a stop's part name; follow() has the page's parts follow
  // the program at once; announce(text) says a stop once; link() is the address of what is on
  // show, showLink(address) shows one; bringIntoView(part) scrolls a part into sight beside the
  // view.
  function attach({ container, parts, program, facts, follow, announce, link, showLink, bringIntoView }) {
    const document = container.ownerDocument;
    const elements = { tour: container, ...within(container, ["tour-link", "tour-link-text", "tour-next", "tour-previous",
                                                               "tour-text", "tour-title"]) };
    let stops = null, shown = 0;
    let focusOnShow = false;  // whether the stop's box takes the focus when it shows
    // The stops are searched for a few places at a time, a task of a few milliseconds each,
    // from the moment the page runs, so that a stop asked for waits on nothing; one asked for
    // before they are found is taken once they are, the box saying meanwhile what it waits for.
    let asked = null;  // {n, taken}: the stop asked for before the stops were found
    const find = () => {
      if (!program.findTour(SEARCH_PLACES)) {
        setTimeout(find, 0);
        return;
      }
      stops = program.tour().stops;
      if (asked !== null) {
        const { n, taken } = asked;
        asked = null;
        delete elements.tour.dataset.waiting;
        take(n, taken);
      }
    };
    setTimeout(find, 0);
    // Takes stop n, then taken(stop); nothing when there is no such stop.
    const take = (n, taken) => {
      shown = 0;
      if (stops === null) {
        asked = { n, taken };
        // Marked as waiting, for whoever reads the page once it has settled.
        elements.tour.dataset.waiting = "";
        elements.tourTitle.textContent = "The tour";
        elements.tourText.replaceChildren(Object.assign(document.createElement("p"), { textContent: "Finding the tour's stops…" }));
        elements.tour.hidden = false;
        return;
      }
      if (program.takeStop(n)) taken(stops[n - 1]);
    };
    const leave = () => program.leaveTour();
    // The focus goes to the tour's Next once its first stop shows, as an action begun from
    // outside the box.
    const focusWhenShown = () => { focusOnShow = true; };
    elements.tourLink.addEventListener("click", (event) => {
      event.preventDefault();
      showLink(link(), elements.tourLinkText);
    });

    // Once a display refresh, the session as it stands: off the tour the box goes; on it, once
    // the stop's frame is made and held, its words are shown, once.
    const draw = (s) => {
      if (s.tour_stop === 0) {
        if (asked !== null) return;  // the box waits on the stops' search
        if (!elements.tour.hidden) {
          elements.tour.hidden = true;
          document.documentElement.classList.remove("touring");
          for (const part of Object.values(parts)) part.classList.remove("tour-mark");
        }
        shown = 0;
        return;
      }
      if (!s.held || shown === s.tour_stop || stops === null) return;
      shown = s.tour_stop;
      follow();
      const stop = stops[shown - 1];
      const f = program.frameSteps(), ray = program.inspect(stop.column);
      const title = `Stop ${shown} of ${stops.length}: ${RaymazeTour.TITLES[stop.name]}`;
      const sentences = RaymazeTour.words(stop.name, f, ray, facts);
      elements.tourTitle.textContent = title;
      elements.tourText.replaceChildren(...sentences.map((text) => Object.assign(document.createElement("p"), { textContent: text })));
      // A button that can no longer be pressed hands the focus to the other.
      const focused = document.activeElement;
      elements.tourPrevious.disabled = shown === 1;
      elements.tourNext.disabled = shown === stops.length;
      if (focused === elements.tourNext && elements.tourNext.disabled) elements.tourPrevious.focus({ preventScroll: true });
      if (focused === elements.tourPrevious && elements.tourPrevious.disabled) elements.tourNext.focus({ preventScroll: true });
      elements.tourLink.href = link();
      elements.tourLinkText.hidden = true;
      const part = parts[stop.part];
      for (const each of Object.values(parts)) each.classList.toggle("tour-mark", each === part);
      // The words stay where they are, with the view; the part they speak of comes into view.
      elements.tour.hidden = false;
      document.documentElement.classList.add("touring");
      bringIntoView(part);
      if (focusOnShow) (elements.tourNext.disabled ? elements.tourPrevious : elements.tourNext).focus({ preventScroll: true });
      focusOnShow = false;
      announce(`${title}. ${sentences.join(" ")}`);
    };
    return { take, leave, draw, focusWhenShown };
  }

  return { attach };
})();

export default RaymazeTourView;
