// The JavaScript API of ampliq-core.mjs, appended to Emscripten's glue
// inside the module's factory (cli/CMakeLists.txt).
//
//   import AmpliqCore from './ampliq-core.mjs';
//   const core = await AmpliqCore();
//   core.answer('{"fields": {"Rin": "50", "Pin": "-10"}, "actions": ["go-pin"]}');
//     // '{"Rin": "5.0000E+001", "Pin": "-10.0", "Vin": "2.0000E-001", ...}'
//
// core.answer(line, {strict = false, lineNumber = 1} = {})
//   The answer of ampliq-cli --batch [--strict] to `line` as line
//   `lineNumber` of its input, without the newline: the panel, or
//   {"error": "line N: ..."}. null for a blank line, which the batch does
//   not answer. The line goes in as UTF-8, as TextEncoder writes it (a lone
//   surrogate becomes U+FFFD); the answer is always UTF-8.
// core.answerBytes(bytes, options)
//   The same for a Uint8Array of any bytes at all, as a file would hold
//   them; the answer as a Uint8Array, or null.
// Both throw a RangeError for a line that holds a newline or is longer than
// the batch takes (16 MiB): the batch would read those as other lines.

Module['answerBytes'] = function (bytes, {strict = false, lineNumber = 1} = {}) {
  if (bytes.includes(10)) throw new RangeError('a batch line holds no newline');
  if (bytes.length > _ampliq_max_line_size()) {
    throw new RangeError('longer than a batch line may be');
  }
  const line = _malloc(Math.max(bytes.length, 1));
  try {
    HEAPU8.set(bytes, line);
    _ampliq_answer(line, bytes.length, lineNumber, strict ? 1 : 0);
  } finally {
    _free(line);
  }
  const size = _ampliq_answer_size() >>> 0;
  if (size === 0) return null;
  const answer = _ampliq_answer_data() >>> 0;
  return HEAPU8.slice(answer, answer + size - 1);
};

Module['answer'] = function (line, options) {
  const answer = Module['answerBytes'](new TextEncoder().encode(line), options);
  return answer === null ? null : new TextDecoder().decode(answer);
};
