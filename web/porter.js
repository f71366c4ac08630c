// "Check a port": another implementation's lines for a walk, pasted or dropped, checked by the
// module as the walk tool's --check checks them; the answer in the check's own words, and at
// the first frame that differs, their frame drawn from their spans beside this program's, the
// columns that differ marked, the two spans of the column chosen, and a link that opens that
// frame of the walk on the page.
import RaymazeLensView from "./lens_view.js";
import within from "./within.js";

const RaymazePorter = (() => {
  // The name their lines go by when typed or pasted: the check names a file by its name.
  const PASTED = "your lines";
  const OWN = "own";

  // The rows of the column's spans, ours beside theirs: [what, this program's, yours], with
  // yours null where their lines gave no spans.
  function spanRows(parting, column) {
    const at = (spans, i) => (spans === null ? null : spans[3 * column + i]);
    return ["first row", "last row", "wall code"].map((what, i) => [what, at(parting.ours, i), at(parting.theirs, i)]);
  }

  // The part: its elements inside container, the program's bridge and facts, walks (name,
  // text: the walks a port is checked on) and base, the page's address before any "#".
  function attach({ container, program, facts, walks, base }) {
    const document = container.ownerDocument;
    const elements = within(container, [
      "port-walk", "port-own", "port-walk-text", "port-lines", "port-file", "port-file-note", "port-check", "port-answer",
      "port-frames", "port-theirs", "port-theirs-marks", "port-theirs-none", "port-ours", "port-ours-marks", "port-column",
      "port-spans", "port-link"]);
    let given = null;  // a file's lines, {name, text}, until the lines are typed again
    let parting = null;

    elements.portWalk.replaceChildren(
      ...walks.map((w, i) => Object.assign(document.createElement("option"), { value: String(i), textContent: w.name })),
      Object.assign(document.createElement("option"), { value: OWN, textContent: "a walk of your own" }));
    elements.portWalk.addEventListener("change", () => { elements.portOwn.hidden = elements.portWalk.value !== OWN; });

    const take = async (file) => {
      given = { name: file.name, text: await file.text() };
      elements.portLines.value = "";
      elements.portFileNote.textContent = `Lines from ${file.name}, ${given.text.length} characters: Check reads them ` +
        "as they are. Type or paste here to check other lines.";
    };
    elements.portFile.addEventListener("change", () => {
      if (elements.portFile.files.length > 0) take(elements.portFile.files[0]);
    });
    elements.portLines.addEventListener("dragover", (event) => event.preventDefault());
    elements.portLines.addEventListener("drop", (event) => {
      event.preventDefault();
      if (event.dataTransfer.files.length > 0) take(event.dataTransfer.files[0]);
    });
    elements.portLines.addEventListener("input", () => {
      given = null;
      elements.portFileNote.textContent = "";
    });

    // Read back as often as it is drawn, by whoever compares it, as the view is.
    const canvasOf = (canvas, spans) => {
      canvas.getContext("2d", { willReadFrequently: true }).putImageData(new ImageData(RaymazeLensView.pixels(spans, facts), facts.columns,
                                                         facts.screen_height), 0, 0);
    };
    const marks = (canvas, columns, chosen) => {
      const g = canvas.getContext("2d");
      g.clearRect(0, 0, canvas.width, canvas.height);
      for (const column of columns) {
        g.fillStyle = column === chosen ? "#1e1e1e" : "#d99a00";
        g.fillRect(column, 0, 1, canvas.height);
      }
    };
    const showColumn = () => {
      const column = Number(elements.portColumn.value);
      marks(elements.portOursMarks, parting.columns, column);
      marks(elements.portTheirsMarks, parting.columns, column);
      const rows = spanRows(parting, column).map(([what, ours, theirs]) => {
        const row = document.createElement("tr"), head = document.createElement("th");
        head.scope = "row";
        head.textContent = what;
        row.append(head, ...[ours, theirs].map((n) => Object.assign(document.createElement("td"),
                                                                     { textContent: n === null ? "none given" : String(n) })));
        return row;
      });
      elements.portSpans.tBodies[0].replaceChildren(...rows);
    };
    elements.portColumn.addEventListener("change", showColumn);

    const show = (answer) => {
      parting = answer.parting ?? null;
      elements.portFrames.hidden = parting === null;
      if (parting === null) return;
      canvasOf(elements.portOurs, parting.ours);
      elements.portTheirs.hidden = parting.theirs === null;
      elements.portTheirsNone.hidden = parting.theirs !== null;
      if (parting.theirs !== null) canvasOf(elements.portTheirs, parting.theirs);
      // The columns that differ to choose from; where no span differs (the hash or the state
      // does), every column, to compare any.
      const choices = parting.columns.length > 0 ? parting.columns : [...Array(facts.columns).keys()];
      elements.portColumn.replaceChildren(...choices.map((c) => Object.assign(document.createElement("option"),
                                                                              { value: String(c), textContent: String(c) })));
      showColumn();
      elements.portLink.href = base + parting.link;
      elements.portLink.textContent = `Open frame ${parting.frame} of the walk on the page`;
    };

    // Checks the lines on show against the walk chosen: the answer, as the module gives it.
    const check = () => {
      const walk = elements.portWalk.value === OWN ? elements.portWalkText.value : walks[Number(elements.portWalk.value)].text;
      const { name, text } = given ?? { name: PASTED, text: elements.portLines.value };
      const answer = program.checkPort(walk, name, text);
      elements.portAnswer.textContent = answer.said;
      show(answer);
      return answer;
    };
    elements.portCheck.addEventListener("click", check);
    return { check };
  }

  return { PASTED, spanRows, attach };
})();

export default RaymazePorter;
