// The program's facts as its module gives them to the page, and the tour's stops as the page
// sees them (page_facts writes both at the build), for the tests of the page's scripts.
import fs from "node:fs";

function read(variable) {
  const path = process.env[variable];
  if (!path) throw new Error(`${variable} names no file: run these tests through ctest`);
  return JSON.parse(fs.readFileSync(path, "utf8"));
}

const facts = read("RAYMAZE_PAGE_FACTS");
Object.defineProperty(facts, "tour", { get: () => read("RAYMAZE_PAGE_TOUR"), enumerable: false });
export default facts;
