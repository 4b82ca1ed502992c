// ampliq-core.mjs under Node.js, the part inside the glue's factory (see
// core_module_node.js): the .wasm by its path beside the module, not by the
// file: URL that fs cannot open.
if (ampliqInNode && !Module['locateFile']) {
  Module['locateFile'] = (file, directory) => directory + file;
}
