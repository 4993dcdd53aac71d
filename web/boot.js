// The WebAssembly lies inside this script as base64. It is decoded and compiled here, where the
// runtime would fetch its data: address, which a page under a strict policy may not fetch. The
// two names are those of the runtime of Debian's Emscripten: the embedded address and the
// decoder it falls back to when that fetch fails.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(getBinary(wasmBinaryFile), imports).then(function (result) {
    receiveInstance(result.instance, result.module);
  }, abort);
  return {};
};
