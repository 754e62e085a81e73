#!/usr/bin/env node
// Small command line over the settings file for scripts/backend:
//   settings.js ensure        create the file when missing
//   settings.js get KEY.PATH  print one value
//   settings.js env           print shell-evaluable VANTREL_* lines
import { ensureSettings, readSettings, settingsPath } from '../src/settings.js';

// URLs and JWTs need no quoting; leaving them bare keeps the lines readable by simple
// KEY=VALUE parsers as well as by `eval`.
function shellQuote(value) {
  const text = String(value);
  if (/^[A-Za-z0-9._:\/@%+=-]*$/.test(text)) return text;
  return `'${text.replace(/'/g, `'\\''`)}'`;
}

const [command, key] = process.argv.slice(2);
try {
  switch (command) {
    case 'ensure':
      await ensureSettings();
      console.log(settingsPath());
      break;
    case 'path':
      console.log(settingsPath());
      break;
    case 'get': {
      const value = key.split('.').reduce((obj, part) => (obj == null ? undefined : obj[part]), readSettings());
      if (value === undefined) {
        console.error(`settings: no value for ${key}`);
        process.exit(1);
      }
      console.log(typeof value === 'object' ? JSON.stringify(value) : String(value));
      break;
    }
    case 'env': {
      const s = readSettings();
      console.log(`VANTREL_BACKEND_URL=${shellQuote(s.url)}`);
      console.log(`VANTREL_ANON_KEY=${shellQuote(s.anonKey)}`);
      console.log(`VANTREL_SERVICE_KEY=${shellQuote(s.serviceKey)}`);
      console.log('export VANTREL_BACKEND_URL VANTREL_ANON_KEY VANTREL_SERVICE_KEY');
      break;
    }
    default:
      console.error('usage: settings.js ensure|path|get KEY|env');
      process.exit(2);
  }
} catch (err) {
  console.error(`settings: ${err.message}`);
  process.exit(1);
}
