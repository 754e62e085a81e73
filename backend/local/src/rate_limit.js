// Password sign-in attempts counted per key (the client's address, the e-mail) in a fixed
// window. Every attempt counts as it starts, so parallel guesses cannot slip past the count;
// a successful sign-in clears the counters of its address and e-mail.

const PRUNE_ABOVE = 10000;

export class AttemptLimiter {
  constructor({ maxAttempts, windowSeconds, now = () => Date.now() }) {
    this.max = maxAttempts;
    this.windowMs = windowSeconds * 1000;
    this.now = now;
    this.entries = new Map();
  }

  current(key) {
    const entry = this.entries.get(key);
    if (entry && entry.resetAt <= this.now()) {
      this.entries.delete(key);
      return null;
    }
    return entry ?? null;
  }

  // True when any key has used up its attempts; otherwise counts this attempt for each.
  refuse(keys) {
    if (keys.some((k) => (this.current(k)?.count ?? 0) >= this.max)) return true;
    for (const k of keys) {
      const entry = this.current(k);
      if (entry) entry.count++;
      else this.entries.set(k, { count: 1, resetAt: this.now() + this.windowMs });
    }
    if (this.entries.size > PRUNE_ABOVE) {
      for (const k of [...this.entries.keys()]) this.current(k);
    }
    return false;
  }

  clear(keys) {
    for (const k of keys) this.entries.delete(k);
  }
}
