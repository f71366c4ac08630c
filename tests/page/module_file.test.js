// Where the module's WebAssembly comes from: raymaze.wasm over http, streamed where the server
// says it is WebAssembly; raymaze-wasm.js from disk; a failure of either said with its file.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeModuleFile from "../../web/module_file.js";

const BYTES = Uint8Array.from([0, 97, 115, 109, 1, 0, 0, 0, 255]);
const base64 = Buffer.from(BYTES).toString("base64");

// A window of fakes: its protocol, what fetch answers, and a WebAssembly that records how it
// was asked to compile.
function fakeWindow(protocol, response) {
  const asked = [], appended = [];
  const window = {
    location: { protocol },
    fetch: async (url) => { asked.push(["fetch", url]); return response; },
    atob: (text) => Buffer.from(text, "base64").toString("latin1"),
    document: { createElement: () => ({}), head: { append: (script) => appended.push(script) } },
    WebAssembly: {
      instantiateStreaming: async (from) => { asked.push(["stream", from === response]); return { instance: "streamed", module: "m" }; },
      instantiate: async (bytes) => { asked.push(["bytes", [...new Uint8Array(bytes)]]); return { instance: "made", module: "m" }; },
    },
  };
  return { window, asked, appended };
}
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

test("a script's base64 gives the module's bytes back", () => {
  assert.deepEqual(RaymazeModuleFile.bytesOf(base64, (t) => Buffer.from(t, "base64").toString("latin1")), BYTES);
});

test("over http the module is raymaze.wasm, streamed when it is said to be WebAssembly", async () => {
  for (const [type, way] of [["application/wasm", "stream"], ["application/octet-stream", "bytes"]]) {
    const response = { ok: true, headers: { get: () => type }, arrayBuffer: async () => BYTES.buffer };
    const { window, asked } = fakeWindow("http:", response);
    let received = null;
    RaymazeModuleFile.instantiator({ window, failed: assert.fail })({}, (instance) => { received = instance; });
    await settle();
    await settle();
    assert.deepEqual(asked[0], ["fetch", "raymaze.wasm"]);
    assert.equal(asked[1][0], way, type);
    assert.equal(received, way === "stream" ? "streamed" : "made");
  }
});

test("from disk the module is raymaze-wasm.js's bytes, and either file missing is named", async () => {
  const { window, asked, appended } = fakeWindow("file:", null);
  let received = null;
  RaymazeModuleFile.instantiator({ window, failed: assert.fail })({}, (instance) => { received = instance; });
  assert.equal(appended[0].src, "raymaze-wasm.js");
  window.RAYMAZE_WASM = base64;
  appended[0].onload();
  await settle();
  assert.deepEqual(asked, [["bytes", [...BYTES]]]);
  assert.equal(received, "made");

  const said = [];
  const disk = fakeWindow("file:", null);
  RaymazeModuleFile.instantiator({ window: disk.window, failed: (what) => said.push(what) })({}, assert.fail);
  disk.appended[0].onerror();
  const server = fakeWindow("http:", { ok: false, status: 404, statusText: "Not Found" });
  RaymazeModuleFile.instantiator({ window: server.window, failed: (what) => said.push(what) })({}, assert.fail);
  await settle();
  await settle();
  assert.deepEqual(said, ["raymaze-wasm.js could not be loaded", "raymaze.wasm could not be loaded (404 Not Found)"]);
});
