// The tour on the page: each stop taken by the module (the moment, its frame made and held),
// then its words beside the part of the page it is about, which is brought into view.
import RaymazeTour from "./tour.js";
import within from "./within.js";

const RaymazeTourView = (() => {
  // The tour's box, words and link, with the program's bridge and facts. parts are the
  // elements a stop may pick out, by a stop's part name; follow() has the page's parts follow
  // the program at once; announce(text) says a stop once; link() is the address of what is on
  // show, showLink(address) shows one.
  function attach({ container, parts, program, facts, follow, announce, link, showLink }) {
    const document = container.ownerDocument;
    const elements = { tour: container, ...within(container, ["tour-link", "tour-link-text", "tour-next", "tour-previous",
                                                               "tour-text", "tour-title"]) };
    let stops = null, shown = 0;
    const home = elements.tour.parentElement, homeNext = elements.tour.nextElementSibling;
    // Takes stop n: the stop, or null when there is no such stop.
    const take = (n) => {
      if (stops === null) stops = program.tour().stops;
      shown = 0;
      return program.takeStop(n) ? stops[n - 1] : null;
    };
    const leave = () => program.leaveTour();
    elements.tourLink.addEventListener("click", (event) => {
      event.preventDefault();
      showLink(link(), elements.tourLinkText);
    });

    // Once a display refresh, the session as it stands: off the tour the box goes; on it, once
    // the stop's frame is made and held, its words are shown, once.
    const draw = (s) => {
      if (s.tour_stop === 0) {
        if (!elements.tour.hidden) {
          elements.tour.hidden = true;
          for (const part of Object.values(parts)) part.classList.remove("tour-mark");
          home.insertBefore(elements.tour, homeNext);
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
      elements.tourPrevious.disabled = shown === 1;
      elements.tourNext.disabled = shown === stops.length;
      elements.tourLink.href = link();
      elements.tourLinkText.hidden = true;
      const part = parts[stop.part];
      for (const each of Object.values(parts)) each.classList.toggle("tour-mark", each === part);
      // The words go beside the part they speak of, and both come into view.
      part.before(elements.tour);
      elements.tour.hidden = false;
      elements.tour.scrollIntoView({ block: "start" });
      announce(`${title}. ${sentences.join(" ")}`);
    };
    return { take, leave, draw };
  }

  return { attach };
})();

export default RaymazeTourView;
