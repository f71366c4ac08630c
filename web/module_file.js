// Where the program's WebAssembly comes from: over http, raymaze.wasm, compiled as it streams
// in; from disk, where a browser fetches nothing beside the page, the same bytes as a script,
// raymaze-wasm.js (RAYMAZE_WASM, base64), which the build makes from raymaze.wasm.
const RaymazeModuleFile = (() => {
  const FILE = "raymaze.wasm";
  const SCRIPT = "raymaze-wasm.js";

  // The module's bytes from a script's base64 text.
  function bytesOf(base64, atob) {
    const text = atob(base64), bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // emscripten's instantiateWasm: compiles and instantiates the module with its imports, hands
  // the instance to receive, and says any failure through failed(what), naming the file.
  function instantiator({ window, failed }) {
    const { document, location, WebAssembly } = window;
    const fromServer = async (imports) => {
      const response = await window.fetch(FILE);
      if (!response.ok) throw new Error(`${FILE} could not be loaded (${response.status} ${response.statusText})`);
      // A server that does not say the file is WebAssembly has it compiled once it is all in.
      if ((response.headers.get("Content-Type") || "").startsWith("application/wasm"))
        return WebAssembly.instantiateStreaming(response, imports);
      return WebAssembly.instantiate(await response.arrayBuffer(), imports);
    };
    const fromDisk = (imports) => new Promise((resolve, reject) => {
      const script = Object.assign(document.createElement("script"), { src: SCRIPT });
      script.onload = () => {
        if (typeof window.RAYMAZE_WASM !== "string") reject(new Error(`${SCRIPT} holds no module`));
        else resolve(WebAssembly.instantiate(bytesOf(window.RAYMAZE_WASM, window.atob), imports));
      };
      script.onerror = () => reject(new Error(`${SCRIPT} could not be loaded`));
      document.head.append(script);
    });
    return (imports, receive) => {
      (location.protocol === "file:" ? fromDisk : fromServer)(imports)
        .then((result) => receive(result.instance, result.module))
        .catch((error) => failed(error.message));
      return {};
    };
  }

  return { FILE, SCRIPT, bytesOf, instantiator };
})();

export default RaymazeModuleFile;
