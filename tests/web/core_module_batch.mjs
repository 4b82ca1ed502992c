// ampliq-cli --batch [--strict] made of ampliq-core.mjs: standard input's
// lines, bytes as they come, each answered by answerBytes and written with
// its newline, so that tests/cli/same_answers.py --node compares the two
// byte for byte. Exits 1 when a line was bad, as the batch does.
//
// usage: node core_module_batch.mjs PATH/ampliq-core.mjs [--strict]
import {readFileSync, writeSync} from 'fs';
import {pathToFileURL} from 'url';

const [modulePath, ...options] = process.argv.slice(2);
const {default: AmpliqCore} = await import(pathToFileURL(modulePath).href);
const core = await AmpliqCore();
const strict = options.includes('--strict');

const input = readFileSync(0);
const answers = [];
let allGood = true;
let start = 0;
for (let lineNumber = 1; start < input.length; ++lineNumber) {
  let end = input.indexOf(10, start);
  if (end < 0) end = input.length;
  const answer = core.answerBytes(input.subarray(start, end), {strict, lineNumber});
  if (answer !== null) {
    answers.push(answer, Uint8Array.of(10));
    allGood &&= !new TextDecoder().decode(answer).startsWith('{"error": ');
  }
  start = end + 1;
}
writeSync(1, Buffer.concat(answers));
process.exitCode = allGood ? 0 : 1;
