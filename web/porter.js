// "Check a port": another implementation's lines for a walk, pasted or dropped, checked by the
// module as the walk tool's --check checks them, a file's bytes as they are, read and fed a
// piece at a time so that a file of any size is checked, the view drawing on between pieces,
// with how far it has come, and a way to stop; the answer in the check's own words, and at
// the first frame that differs, their frame drawn from their spans beside this program's, the
// columns that differ marked, the two spans of the column chosen, and a link that opens that
// frame of the walk on the page.
import RaymazeColumnMarks from "./column_marks.js";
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

  // The check's answer in words first: the first sentence of each of its lines, and any
  // question it asks; the whole answer, numbers and all, follows.
  function inWords(said) {
    const sentences = (line) => line.split(/(?<=[.?:]) (?=[A-Z])/);
    return said.split("\n").map((line) => {
      const [first, ...rest] = sentences(line);
      return [first, ...rest.filter((sentence) => sentence.endsWith("?"))].join(" ");
    }).join(" ");
  }

  // Their lines with one broken, to see the check at work: in the middle frame's spans, the
  // middle column's first row three rows higher.
  function broken(lines, facts) {
    const list = lines.split("\n");
    const spans = list.map((line, i) => [line, i]).filter(([line]) => / spans /.test(line));
    if (spans.length === 0) return lines;
    const [line, at] = spans[Math.floor((spans.length - 1) / 2)];
    const words = line.split(" ");
    const top = 2 + 3 * Math.floor(facts.columns / 2);
    words[top] = String(Number(words[top]) - 3);
    list[at] = words.join(" ");
    return list.join("\n");
  }
  // How far either side of the column chosen the close-up reaches, in columns, and how many
  // canvas pixels a column and a row take in it.
  const ZOOM_REACH = 8, ZOOM_COLUMN = 8, ZOOM_ROW = 2;

  // The part: its elements inside container, the program's bridge and facts, walks (name,
  // text: the walks a port is checked on) and base, the page's address before any "#".
  function attach({ container, program, facts, walks, base }) {
    const document = container.ownerDocument;
    const elements = within(container, [
      "port-walk", "port-own", "port-walk-text", "port-lines", "port-file", "port-file-note", "port-check", "port-stop",
      "port-answer",
      "port-frames", "port-theirs", "port-theirs-marks", "port-theirs-none", "port-ours", "port-ours-marks", "port-column",
      "port-spans", "port-link", "port-walk-about", "port-try-own", "port-try-broken", "port-short", "port-zoom-ours",
      "port-zoom-theirs", "port-zoom-note", "port-try"]);
    for (const canvas of [elements.portOursMarks, elements.portTheirsMarks]) RaymazeColumnMarks.size(canvas, facts);
    let given = null;  // a file of lines, {name, file}, until the lines are typed or another is chosen
    let parting = null;
    let checking = null;  // the check under way: {stopped}
    let checks = 0;       // checks ended, for a reader waiting on the next

    elements.portWalk.replaceChildren(
      ...walks.map((w, i) => Object.assign(document.createElement("option"), { value: String(i), textContent: w.name })),
      Object.assign(document.createElement("option"), { value: OWN, textContent: "a walk of your own" }));
    const walkText = () => (elements.portWalk.value === OWN ? elements.portWalkText.value
                                                             : walks[Number(elements.portWalk.value)].text);
    // Each walk as its file holds it, whose opening lines say what it reaches, and its length.
    const about = () => {
      const own = elements.portWalk.value === OWN;
      elements.portOwn.hidden = !own;
      const walk = own ? null : program.parseWalk(walkText());
      elements.portWalkAbout.textContent = own ? "" : `${walkText().trimEnd()}\n(${walk.frames} frames)`;
      elements.portTry.hidden = own;
    };
    elements.portWalk.addEventListener("change", about);
    about();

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
    // The close-up of the column chosen: the columns around it in both frames, magnified.
    const zoom = (canvas, source, column) => {
      const g = canvas.getContext("2d");
      g.imageSmoothingEnabled = false;
      g.fillStyle = "#000";
      g.fillRect(0, 0, canvas.width, canvas.height);
      if (source.hidden) return;
      const from = column - ZOOM_REACH, reach = 2 * ZOOM_REACH + 1;
      g.drawImage(source, from, 0, reach, facts.screen_height, 0, 0, reach * ZOOM_COLUMN, facts.screen_height * ZOOM_ROW);
      g.strokeStyle = "#e0218a";
      g.lineWidth = 2;
      g.strokeRect(ZOOM_REACH * ZOOM_COLUMN + 1, 1, ZOOM_COLUMN - 2, canvas.height - 2);
    };
    const showColumn = () => {
      const column = Number(elements.portColumn.value);
      RaymazeColumnMarks.outline(elements.portOursMarks, parting.columns, column);
      RaymazeColumnMarks.outline(elements.portTheirsMarks, parting.columns, column);
      zoom(elements.portZoomOurs, elements.portOurs, column);
      zoom(elements.portZoomTheirs, elements.portTheirs, column);
      elements.portZoomNote.textContent = `Columns ${Math.max(0, column - ZOOM_REACH)} to ` +
        `${Math.min(facts.columns - 1, column + ZOOM_REACH)}, column ${column} in the middle, at ${ZOOM_COLUMN} times ` +
        `their width and ${ZOOM_ROW} times their height.`;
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
        elements.portShort.textContent = inWords(answer.said);
        elements.portAnswer.textContent = answer.said;
        show(answer);
      }
      elements.portAnswer.dataset.checks = String(++checks);
      // The answer is what the action changed: it comes into sight.
      (elements.portShort.textContent !== "" ? elements.portShort : elements.portAnswer).scrollIntoView({ block: "nearest" });
      return answer;
    };

    // Checks the lines on show against the walk chosen, a piece at a time: the answer, as the
    // module gives it, or null when stopped.
    const check = async () => {
      if (checking !== null) return null;
      const walk = walkText();
      if (given === null && elements.portLines.value === "") {
        elements.portShort.textContent = "Give your lines first: paste them in the box, drop or choose a file of " +
          "them, or try this program's own.";
        elements.portAnswer.textContent = "";
        show({ parting: null });
        return ended(null);
      }
      const source = given ?? { name: PASTED, bytes: new TextEncoder().encode(elements.portLines.value) };
      const run = checking = { stopped: false };
      try {
        elements.portShort.textContent = "";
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
            elements.portShort.textContent = "";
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
    // This program's own lines for the walk, or them with one broken, put in the box and checked.
    const tryLines = (lines) => {
      elements.portLines.value = lines;
      elements.portLines.dispatchEvent(new Event("input"));
      return check();
    };
    elements.portTryOwn.addEventListener("click", () => tryLines(program.portLines(walkText())));
    elements.portTryBroken.addEventListener("click", () => tryLines(broken(program.portLines(walkText()), facts)));
    elements.portStop.addEventListener("click", () => {
      if (checking !== null) checking.stopped = true;
    });
    return { check };
  }

  return { PASTED, spanRows, inWords, broken, attach };
})();

export default RaymazePorter;
