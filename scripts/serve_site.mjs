// Serves a built site (build/web/site) on localhost until Ctrl+C, and
// prints its address. AMPLIQ_PORT picks the port (default: a free one).
import {serveSite} from '../tests/web/chromium.mjs';

const root = process.argv[2] || 'build/web/site';
const server = await serveSite(root, Number(process.env.AMPLIQ_PORT || 0));
console.log(`Ampliq is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
