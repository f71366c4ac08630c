// The program's facts as its module gives them to the page (page_facts writes them at the
// build), for the tests of the page's scripts.
"use strict";
const fs = require("node:fs");

const path = process.env.RAYMAZE_PAGE_FACTS;
if (!path) throw new Error("RAYMAZE_PAGE_FACTS names no file: run these tests through ctest");
module.exports = JSON.parse(fs.readFileSync(path, "utf8"));
