"""Commands 303 (gift codes), 401 (the diamond shop's list) and 402 (a
purchase)."""
import os
import re
import threading

from . import store
from .account import account_row, vip_left
from .conf import KIND_DIAMONDS, KIND_VIP, REWARD_KINDS
from .util import INT32_MAX, MAX_BALANCE, as_int, log
from .wire import dumps

# Remaining VIP time is held below this many seconds (about 63 years), so
# that it always fits the game's 32-bit reading.
VIP_CAP = 2000000000
MAX_GIFT_FILE = 1 << 20
GIFT_FILE = "gift_codes.txt"
CODE_RE = re.compile(r"^[A-Za-z0-9]{1,30}$")
# Numbers of the file in ASCII digits (int() also takes other scripts' digits and "1_0").
NUMBER_RE = re.compile(r"-?[0-9]{1,10}")

GIFT_EXAMPLE = """\
# Gift codes of the Tarnwick local server. One code a line:
#
#   CODE  KIND  SUBTYPE  AMOUNT
#
# CODE     letters and digits, at most 30; matched without regard to case.
# KIND     what the game pays out (the game's reward kinds), for example
#            100  diamonds: AMOUNT diamonds (SUBTYPE 0)
#             99  VIP time: AMOUNT minutes (SUBTYPE 0)
#            101  stone coins: AMOUNT coins (SUBTYPE 0)
#            102  player experience: AMOUNT (SUBTYPE 0)
#              1  an item: SUBTYPE the item id, AMOUNT how many
#             11  a pet: SUBTYPE the species, AMOUNT its colour (0-5)
#             12  a golden pet: SUBTYPE the species, AMOUNT growths drawn to the limit
#           9994  quick-fight uses: AMOUNT uses (SUBTYPE 0)
#           9995  quick-fight time: AMOUNT x 15 minutes (SUBTYPE 0)
#
# Every account can redeem each code once. Edits take effect at the next
# redemption: no restart is needed. Lines starting with # are comments.
# Remove the # in front of an example to make it a live code:
#
# WELCOME100   100   0    100
# VIPWEEK       99   0    10080
# GOLDPUPPET     1   35   1
"""


class GiftCodes:
    """The operator's gift-code file, read again whenever it changed."""

    def __init__(self, data_dir):
        self.path = os.path.join(data_dir, GIFT_FILE)
        self._lock = threading.Lock()
        self._raw = None
        self._codes = {}

    def ensure_file(self):
        if not os.path.exists(self.path):
            with open(self.path, "x", encoding="utf-8") as f:
                f.write(GIFT_EXAMPLE)

    def _parse(self, text):
        codes = {}
        for number, line in enumerate(text.splitlines(), 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            where = "%s line %d" % (GIFT_FILE, number)
            if len(fields) != 4:
                log(where + ": expected CODE KIND SUBTYPE AMOUNT; line skipped")
                continue
            code, kind, subtype, val = fields
            if not all(NUMBER_RE.fullmatch(f) for f in (kind, subtype, val)):
                log(where + ": KIND, SUBTYPE and AMOUNT must be whole numbers in digits 0-9; line skipped")
                continue
            kind, subtype, val = int(kind), int(subtype), int(val)
            if not CODE_RE.match(code):
                log(where + ": a code is 1 to 30 letters and digits; line skipped")
            elif kind not in REWARD_KINDS:
                log(where + ": kind %d is not one the game pays out; line skipped" % kind)
            elif not -INT32_MAX <= subtype <= INT32_MAX or not 0 <= val <= INT32_MAX:
                log(where + ": SUBTYPE or AMOUNT out of range; line skipped")
            elif kind in (KIND_VIP, KIND_DIAMONDS) and val < 1:
                log(where + ": AMOUNT must be at least 1; line skipped")
            elif code.upper() in codes:
                log(where + ": code listed twice; the first line counts")
            else:
                codes[code.upper()] = (kind, subtype, val)
        return codes

    def lookup(self, code):
        try:
            with open(self.path, "rb") as f:
                raw = f.read(MAX_GIFT_FILE + 1)
        except FileNotFoundError:
            raw = b""
        except OSError as exc:
            log("cannot read %s: %s" % (GIFT_FILE, exc.strerror))
            raw = self._raw or b""
        with self._lock:
            if raw != self._raw:
                if len(raw) > MAX_GIFT_FILE:
                    log(GIFT_FILE + " is larger than 1 MB; no codes read")
                    self._codes = {}
                else:
                    self._codes = self._parse(raw.decode("utf-8-sig", "replace"))
                self._raw = raw
            return self._codes.get(code.upper())


def cmd_gift(ctx, req):
    """303: {"state": 1, row} when the code is accepted; {"state": 0} for a
    code that is unknown or that this account has used."""
    code = req.get("code")
    if not isinstance(code, str) or not CODE_RE.match(code):
        return {"state": 0}
    entry = ctx.app.gifts.lookup(code)
    if entry is None:
        return {"state": 0}
    kind, subtype, val = entry
    db, now = ctx.db, ctx.app.clock.now()
    vip_time = 0
    with store.transaction(db):
        if db.execute("SELECT 1 FROM gift_redeemed WHERE account_id = ? AND code = ?",
                      (ctx.account, code.upper())).fetchone():
            return {"state": 0}
        acct = account_row(db, ctx.account)
        if kind == KIND_DIAMONDS:
            db.execute("UPDATE accounts SET diamonds = ? WHERE id = ?",
                       (min(MAX_BALANCE, acct["diamonds"] + val), ctx.account))
        elif kind == KIND_VIP:
            vip_time = min(VIP_CAP, vip_left(acct["vip_end"], now) + val * 60)
            db.execute("UPDATE accounts SET vip_end = ? WHERE id = ?", (now + vip_time, ctx.account))
        db.execute("INSERT INTO gift_redeemed (account_id, code, time, kind, subtype, val) VALUES (?, ?, ?, ?, ?, ?)",
                   (ctx.account, code.upper(), now, kind, subtype, val))
    return {"state": 1, "type": kind, "subtype": subtype, "val": val, "vip_time": vip_time}


def cmd_list(ctx, req):
    """401."""
    return {"list": ctx.app.catalogue.price_list()}


STATE_DONE, STATE_SHORT, STATE_UNAVAILABLE = 0, 1, 2


def cmd_buy(ctx, req):
    """402: the diamonds and the record of the goods in one commit."""
    gid = as_int(req.get("merchandise_id"))
    good = ctx.app.catalogue.goods.get(gid) if gid is not None else None
    db, now = ctx.db, ctx.app.clock.now()
    with store.transaction(db):
        acct = account_row(db, ctx.account)
        balance = acct["diamonds"]
        if good is None:
            return {"diamond": balance, "state": STATE_UNAVAILABLE}
        rows = []
        vip_end = acct["vip_end"]
        if good.vip_days or good.vip_double:
            left = vip_left(vip_end, now)
            new_left = left * 2 if good.vip_double else left + good.vip_days * 86400
            # Doubling nothing sells nothing; VIP time past the cap is not sold.
            if new_left == left or new_left > VIP_CAP:
                return {"diamond": balance, "state": STATE_UNAVAILABLE}
            vip_end = now + new_left
            rows.append({"type": KIND_VIP, "subtype": 0, "val": (new_left - left) // 60, "vip_time": new_left})
        if balance < good.price:
            return {"diamond": balance, "state": STATE_SHORT}
        rows.extend(dict(r, vip_time=0) for r in good.rows)
        balance -= good.price
        db.execute("UPDATE accounts SET diamonds = ?, vip_end = ? WHERE id = ?", (balance, vip_end, ctx.account))
        db.execute("INSERT INTO purchases (account_id, merchandise_id, price, time, content) VALUES (?, ?, ?, ?, ?)",
                   (ctx.account, good.id, good.price, now, dumps(rows)))
    return {"diamond": balance, "state": STATE_DONE, "content": rows}
