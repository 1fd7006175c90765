// The same random inputs through the native core and the WebAssembly one: every answer equal.
// Usage: node differential.mjs NATIVE_TOOL WASM_JS WORK_DIR
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [native, wasm, work] = process.argv.slice(2);
const inputs = path.join(work, 'replay-inputs.txt');
fs.writeFileSync(inputs, execFileSync(native, ['generate', '40000', '20261213'], {maxBuffer: 1 << 28}));
const run = (command, args) => execFileSync(command, args, {maxBuffer: 1 << 28}).toString('utf8').split('\n');
const nativeAnswers = run(native, [inputs]);
const wasmAnswers = run(process.execPath, ['--no-experimental-fetch', wasm, inputs]);
const lines = fs.readFileSync(inputs, 'utf8').split('\n');
let differ = 0;
for (let i = 0; i < Math.max(nativeAnswers.length, wasmAnswers.length); ++i) {
  if (nativeAnswers[i] === wasmAnswers[i]) continue;
  if (++differ <= 10)
    console.log(`input: ${lines[i]}\n  native: ${nativeAnswers[i]}\n  wasm:   ${wasmAnswers[i]}`);
}
const answered = lines.filter((l) => l).length;
console.log(`${answered} inputs, ${differ} answers differ`);
process.exit(differ === 0 && answered === 40000 ? 0 : 1);
