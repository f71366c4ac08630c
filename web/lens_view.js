// "Compare with": the frame on show beside the same frame under a lens, the columns that differ
// marked under both and listed with each one's two results and why (the module's words), the
// no-slide lens's path on the plan beside the program's, and the walk's next and previous
// frame where the lens differs.
import RaymazeColumnMarks from "./column_marks.js";
import within from "./within.js";

const RaymazeLensView = (() => {
  // The pixels of a frame from its spans (top, bottom, code a column), as the program fills
  // them: black, each span clipped to the screen, in its wall's colour (facts.wall_colours).
  function pixels(spans, facts) {
    const width = facts.columns, height = facts.screen_height;
    const out = new Uint8ClampedArray(4 * width * height);
    for (let i = 3; i < out.length; i += 4) out[i] = 255;
    for (let column = 0; column < width; ++column) {
      const top = spans[3 * column], bottom = spans[3 * column + 1], code = spans[3 * column + 2];
      const colour = facts.wall_colours[code - 1];
      if (colour === undefined) continue;
      for (let row = Math.max(0, top); row <= Math.min(height - 1, bottom); ++row) {
        const at = 4 * (row * width + column);
        out[at] = colour >> 16 & 255;
        out[at + 1] = colour >> 8 & 255;
        out[at + 2] = colour & 255;
      }
    }
    return out;
  }

  // The most differing columns whose list shows unfolded.
  const LIST_OPEN = 3;

  const describe = (c) => `wall ${c.code} (row ${c.row}, column ${c.column}) at ${c.distance} cells, ${c.height} pixels high, rows ${c.top} to ${c.bottom}`;

  // The part on the page: elements (lens, lensView, lensMarks, viewMarks, lensSummary, lensList,
  // lensPrevious, lensNext, lensSwitch, timelineMarks,
  // timelineMarksNote), the program's bridge and facts; show(frame) holds the walk's frame on
  // show; plan(paths) has the plan draw the no-slide lens's paths, or none; announce(text) says
  // a lens chosen.
  function attach({ container, program, facts, show: showFrame, plan, announce }) {
    const document = container.ownerDocument;
    const elements = within(container, ["lens", "lens-caption", "lens-list", "lens-marks", "lens-more", "lens-next",
                                        "lens-previous", "lens-summary",
                                        "lens-switch", "lens-view", "timeline-marks", "timeline-marks-note", "view-marks"]);
    const context = elements.lensView.getContext("2d");
    let shownFor = null;
    elements.lens.replaceChildren(
      Object.assign(document.createElement("option"), { value: "", textContent: "the program alone" }),
      ...facts.lenses.map((lens, i) => Object.assign(document.createElement("option"), { value: String(i), textContent: lens.title })));
    const chosen = () => (elements.lens.value === "" ? null : Number(elements.lens.value));
    for (const canvas of [elements.lensMarks, elements.viewMarks]) RaymazeColumnMarks.size(canvas, facts);
    // The timeline's marks: where along the walk on show the lens differs, once for each walk
    // (the session's count of its walk's changes) and lens.
    let markedFor = null;
    const markTimeline = (lens, s) => {
      const key = `${lens} ${s.walk}`;
      if (s.frames === 0 || key === markedFor) return;
      markedFor = key;
      const canvas = elements.timelineMarks, g = canvas.getContext("2d");
      const { marks, most } = program.lensMarks(lens, canvas.width);
      g.clearRect(0, 0, canvas.width, canvas.height);
      elements.timelineMarksNote.textContent = marks === null ?
        `The timeline marks walks of up to ${most} frames; Differs finds the frames of this one.` :
        "The marks under the timeline are the walk's frames where the lens draws otherwise.";
      if (marks === null) return;
      g.fillStyle = "#d99a00";
      marks.forEach((mark, i) => { if (mark) g.fillRect(i, 0, 1, canvas.height); });
    };
    // Draws the lens for the frame on show (frame: the page's count of frames), once a display
    // refresh, with the session as that refresh read it (s); chosen anew, at once.
    const draw = (frame, s, force = false) => {
      const lens = chosen();
      document.documentElement.classList.toggle("comparing", lens !== null);
      if (lens !== null) markTimeline(lens, s);
      if (lens === null) {
        if (shownFor !== null) {
          plan(null);
          // The lens's words go with it.
          elements.lensSummary.textContent = "";
          elements.lensList.replaceChildren();
          elements.timelineMarksNote.textContent = "";
          markedFor = null;
        }
        shownFor = null;
        return;
      }
      const key = `${lens} ${frame}`;
      if (!force && key === shownFor) return;
      shownFor = key;
      const seen = program.compare(lens);
      context.putImageData(new ImageData(pixels(seen.lens, facts), facts.columns, facts.screen_height), 0, 0);
      const columns = seen.differences.map((d) => d.column);
      RaymazeColumnMarks.outline(elements.lensMarks, columns);
      RaymazeColumnMarks.outline(elements.viewMarks, columns);
      elements.lensSummary.textContent = seen.summary;
      const listed = facts.lens_listed_columns;
      elements.lensList.replaceChildren(...seen.differences.slice(0, listed).map((d) => Object.assign(document.createElement("li"), {
        textContent: `Column ${d.column}: the program draws ${describe(d.program)}; the lens, ${describe(d.lens)}. ${d.why}` })));
      if (seen.differences.length > listed)
        elements.lensList.append(Object.assign(document.createElement("li"), { textContent: `and ${seen.differences.length - listed} more.` }));
      // A short list is read at once; a long one is folded, a click away.
      elements.lensMore.hidden = seen.differences.length === 0;
      elements.lensMore.open = seen.differences.length <= LIST_OPEN;
      elements.lensCaption.textContent = `Under the lens: ${facts.lenses[lens].title}`;
      elements.lensView.setAttribute("aria-label", `The same moment under the lens: ${facts.lenses[lens].title}`);
      plan(seen.path ? { path: seen.path, noSlide: seen.no_slide } : null);
    };
    // A lens chosen is said once: which, and what it changes.
    elements.lens.addEventListener("change", () => {
      draw(null, program.session(), true);
      const lens = chosen();
      announce(lens === null ? "The program alone." : `Compared with ${facts.lenses[lens].title}: ${elements.lensSummary.textContent}`);
    });
    const travel = (direction) => {
      const lens = chosen();
      const s = program.session();
      if (lens === null || s.frames === 0) return;
      const found = program.lensNext(lens, s.frame, direction);
      elements.lensSummary.textContent = found === 0 ? `No frame ${direction > 0 ? "after" : "before"} this one differs under this lens.` : "";
      if (found !== 0) showFrame(found);
    };
    elements.lensPrevious.addEventListener("click", () => travel(-1));
    elements.lensNext.addEventListener("click", () => travel(1));
    // On a narrow screen one view at a time: the switch turns between the two.
    elements.lensSwitch.addEventListener("click", () => {
      const showing = document.documentElement.classList.toggle("lens-shown");
      elements.lensSwitch.setAttribute("aria-pressed", String(showing));
    });
    // Chooses lens N (facts.lenses' order), or none for null, as a link asks.
    const choose = (index) => {
      elements.lens.value = index === null ? "" : String(index);
      draw(null, program.session(), true);
    };
    return { draw, chosen, choose };
  }

  // The gallery's entries (walk, runs, lens, frame, columns, rows, frames), as links that open
  // the page paused on the frame with the lens on, each link the program's.
  function gallery(panel, entries, program, facts, base) {
    const { gallery: list } = within(panel, ["gallery"]);
    const document = panel.ownerDocument;
    const title = (name) => (facts.lenses.find((lens) => lens.name === name) || { title: name }).title;
    const linkOf = (e) => {
      const lens = facts.lenses.findIndex((l) => l.name === e.lens);
      return program.walkFrameLink(e.runs, e.frame, lens < 0 ? null : lens);
    };
    list.replaceChildren(...entries.map((e) => {
      const item = document.createElement("li"), link = document.createElement("a");
      link.href = base + linkOf(e);
      link.textContent = `${e.walk}, frame ${e.frame}: ${title(e.lens)}`;
      item.append(link, ` — ${e.columns} ${e.columns === 1 ? "column differs" : "columns differ"}, by up to ${e.rows} ` +
                  `${e.rows === 1 ? "row" : "rows"}; ${e.frames} of the walk's frames differ under this lens.`);
      return item;
    }));
    panel.hidden = entries.length === 0;
  }

  return { pixels, attach, gallery };
})();

export default RaymazeLensView;
