// The page's one line in place of its loading sign, as a player reads it.
import assert from 'node:assert/strict';

// out, run in the page: what the sign shows, once it says anything but that the game is loading
// (null until then): its visible text, its height and the height of one line of it.
export function signShown() {
  const sign = document.getElementById('sign');
  if (sign.hidden) return null;
  const lines = [...sign.childNodes].flatMap((node) => {
    if (node.nodeType === Node.TEXT_NODE) return [node.textContent];
    return getComputedStyle(node).visibility === 'visible' ? [node.textContent] : [];
  });
  const visible = lines.join('');
  if (visible.startsWith('Loading')) return null;
  const box = sign.getBoundingClientRect();
  return { visible, height: box.height, width: box.width,
    lineHeight: parseFloat(getComputedStyle(sign).fontSize) * 1.5 };
}

// The sign `shown` (as signShown() gives it) says `message`, in one line.
export function assertSign(shown, message, what) {
  assert.equal(shown.visible, message, what);
  assert.ok(shown.height > 0 && shown.height <= shown.lineHeight,
    `${what}: one line (${shown.height} px)`);
}
