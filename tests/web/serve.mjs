// Serves the built page (build-web/site) on this machine only, as a phone's browser would get it from a host: a file
// with a precompressed copy beside it (F.br, F.gz) goes out as that copy when the browser takes its encoding.
//   node serve.mjs SITE [PORT]      prints the address; PORT 0 takes a free one
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Brotli before gzip, each only if the request's Accept-Encoding takes it (a q of 0 refuses it).
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';').map((p) => p.trim());
    const q = parameters.find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

async function readBest(file, acceptHeader) {
  const accepted = acceptedEncodings(acceptHeader);
  for (const [encoding, suffix] of kEncodings) {
    if (!accepted.has(encoding) && !accepted.has('*')) continue;
    try {
      return { body: await readFile(file + suffix), encoding };
    } catch {
      // no copy in this encoding
    }
  }
  return { body: await readFile(file), encoding: null };
}

// `requests` counts the requests for each path (index.html for the folder), so that a test can see what the
// network carried.
export function serve(site, port = 0) {
  const root = resolve(site);
  const requests = new Map();
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (path.endsWith('/')) path += 'index.html';
    requests.set(path, (requests.get(path) || 0) + 1);
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const { body, encoding } = await readBest(file, request.headers['accept-encoding']);
      // Always asked again, so that a rebuilt page is what the next load gets (offline copies are the worker's).
      const headers = { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1',
                  () => done({ server, requests, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = '8080'] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node serve.mjs SITE [PORT]');
    process.exit(2);
  }
  const { url } = await serve(site, Number(port));
  console.log(`Inkfall is served at ${url} (Ctrl+C stops)`);
}
