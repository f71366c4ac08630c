// "Check a port": another implementation's lines for a walk, pasted or dropped, checked by the
// module as the walk tool's --check checks them, a file's bytes as they are, read and fed a
// piece at a time so that a file of any size is checked, the view drawing on between pieces,
// with how far it has come, and a way to stop; the answer in the check's own words, and at
// the first frame that differs, their frame drawn from their spans beside this program's, the
// columns that differ marked, the two spans of the column chosen, and a link that opens that
// frame of the walk on the page.
import RaymazeLensView from "./lens_view.js";
import within from "./within.js";

const RaymazePorter = (() => {
  // The name their lines go by when typed or pasted: the check names a file by its name.
  const PASTED = "your lines";
  const OWN = "own";
  // Bytes read and fed at a time, and the most time the check takes between two looks of the
  // page: a piece of lines checks in a few milliseconds, and the view draws on in between.
  const PIECE = 1 << 16;
  const TURN_MS = 16;

  // The rows of the column's spans, ours beside theirs: [what, this program's, yours], with
  // yours null where their lines gave no spans, and their numbers as they wrote them.
  function spanRows(parting, column) {
    const written = new Map((parting.theirs_written ?? []).map(([index, text]) => [index, text]));
    const at = (spans, i) => (spans === null ? null : spans[3 * column + i]);
    const theirs = (i) => (parting.theirs === null ? null : written.get(3 * column + i) ?? parting.theirs[3 * column + i]);
    return ["first row", "last row", "wall code"].map((what, i) => [what, at(parting.ours, i), theirs(i)]);
  }

  const megabytes = (bytes) => `${(bytes / (1 << 20)).toFixed(1)} MB`;

  // The part: its elements inside container, the program's bridge and facts, walks (name,
  // text: the walks a port is checked on) and base, the page's address before any "#".
  function attach({ container, program, facts, walks, base }) {
    const document = container.ownerDocument;
    const elements = within(container, [
      "port-walk", "port-own", "port-walk-text", "port-lines", "port-file", "port-file-note", "port-check", "port-stop",
      "port-answer",
      "port-frames", "port-theirs", "port-theirs-marks", "port-theirs-none", "port-ours", "port-ours-marks", "port-column",
      "port-spans", "port-link"]);
    let given = null;  // a file of lines, {name, file}, until the lines are typed or another is chosen
    let parting = null;
    let checking = null;  // the check under way: {stopped}
    let checks = 0;       // checks ended, for a reader waiting on the next

    elements.portWalk.replaceChildren(
      ...walks.map((w, i) => Object.assign(document.createElement("option"), { value: String(i), textContent: w.name })),
      Object.assign(document.createElement("option"), { value: OWN, textContent: "a walk of your own" }));
    elements.portWalk.addEventListener("change", () => { elements.portOwn.hidden = elements.portWalk.value !== OWN; });

    // The last choice wins: a file chosen or dropped is the lines until other lines are typed
    // or another file is chosen; nothing typed is wiped, and nothing is read until Check.
    const take = (file, chosen) => {
      given = { name: file.name, file };
      if (!chosen) elements.portFile.value = "";
      elements.portFileNote.textContent = `Lines from ${program.shownText(file.name)}, ${file.size} bytes: Check ` +
        "reads them as they are, byte for byte. Type or paste in the box to check those lines instead.";
    };
    elements.portFile.addEventListener("change", () => {
      if (elements.portFile.files.length > 0) take(elements.portFile.files[0], true);
    });
    elements.portLines.addEventListener("dragover", (event) => event.preventDefault());
    elements.portLines.addEventListener("drop", (event) => {
      event.preventDefault();
      if (event.dataTransfer.files.length > 0) take(event.dataTransfer.files[0], false);
    });
    elements.portLines.addEventListener("input", () => {
      given = null;
      elements.portFile.value = "";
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

    const ended = (answer) => {
      checking = null;
      elements.portStop.hidden = true;
      elements.portCheck.disabled = false;
      if (answer !== null) {
        elements.portAnswer.textContent = answer.said;
        show(answer);
      }
      elements.portAnswer.dataset.checks = String(++checks);
      return answer;
    };

    // Checks the lines on show against the walk chosen, a piece at a time: the answer, as the
    // module gives it, or null when stopped.
    const check = async () => {
      if (checking !== null) return null;
      const walk = elements.portWalk.value === OWN ? elements.portWalkText.value : walks[Number(elements.portWalk.value)].text;
      const source = given ?? { name: PASTED, bytes: new TextEncoder().encode(elements.portLines.value) };
      const run = checking = { stopped: false };
      try {
        const refused = program.checkBegin(walk, source.name);
        if (refused !== null) return ended(refused);
        elements.portCheck.disabled = true;
        elements.portStop.hidden = false;
        show({ parting: null });
        const size = source.file ? source.file.size : source.bytes.length;
        let turn = performance.now();
        for (let at = 0; at < size && !run.stopped; at += PIECE) {
          const piece = source.file ? new Uint8Array(await source.file.slice(at, at + PIECE).arrayBuffer())
            : source.bytes.subarray(at, at + PIECE);
          if (run.stopped || !program.checkFeed(piece)) break;
          if (performance.now() - turn > TURN_MS) {
            elements.portAnswer.textContent = `Checking: ${program.checkFrames()} frames of yours read, ` +
              `${megabytes(Math.min(size, at + PIECE))} of ${megabytes(size)}.`;
            await new Promise((resolve) => setTimeout(resolve, 0));
            turn = performance.now();
          }
        }
        if (run.stopped) {
          const read = program.checkFrames();
          program.checkStop();
          elements.portAnswer.textContent = `Stopped after ${read} frames of yours: nothing is said of lines not read.`;
          return ended(null);
        }
      } catch (error) {
        program.checkStop();
        elements.portAnswer.textContent = `${program.shownText(source.name)} cannot be read: ${error.message}`;
        return ended(null);
      }
      return ended(program.checkEnd());
    };
    elements.portCheck.addEventListener("click", check);
    elements.portStop.addEventListener("click", () => {
      if (checking !== null) checking.stopped = true;
    });
    return { check };
  }

  return { PASTED, spanRows, attach };
})();

export default RaymazePorter;
