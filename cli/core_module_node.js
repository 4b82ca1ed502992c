// ampliq-core.mjs under Node.js, with Emscripten 3.1.6, whose glue is
// written for CommonJS there: this part goes before the glue at the
// module's top level. An ES module has neither `require` nor `__dirname`;
// Node's fetch, which the glue would try first, cannot read a file. Browsers
// and workers keep their fetch.
const ampliqInNode = typeof process == 'object' && typeof process.versions == 'object' &&
    typeof process.versions.node == 'string';
const require = ampliqInNode ? (await import('module')).createRequire(import.meta.url) : undefined;
const __dirname =
    ampliqInNode ? require('path').dirname(require('url').fileURLToPath(import.meta.url)) : undefined;
const fetch = ampliqInNode ? undefined : (...request) => globalThis.fetch(...request);
