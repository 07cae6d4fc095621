// Runs cases through the web edition's Node module, one JSON line in, one out:
//   in:  {"files": {"path": base64}, "args": ["--wykluczeni", "2", "liga.csv"]}
//   out: {"stdout": base64, "stderr": base64, "status": N, "folder": {"path": base64 | null}}
// so that a test can run hundreds of cases in one start of the module.
import readline from 'readline';

const [modulePath] = process.argv.slice(2);
const { default: Punktomat } = await import(modulePath);
const module = await Punktomat();

const lines = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
for await (const line of lines) {
  const request = JSON.parse(line);
  const files = {};
  for (const [path, data] of Object.entries(request.files)) files[path] = Buffer.from(data, 'base64');
  const result = module.runFolder(files, request.args);
  const folder = {};
  for (const [path, data] of Object.entries(result.folder)) {
    folder[path] = data === null ? null : Buffer.from(data).toString('base64');
  }
  process.stdout.write(JSON.stringify({
    stdout: Buffer.from(result.stdout).toString('base64'),
    stderr: Buffer.from(result.stderr).toString('base64'),
    status: result.exitStatus,
    folder,
  }) + '\n');
}
