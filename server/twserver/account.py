"""Commands 300 (new account), 301 (session), 302 (server-held data) and
501 (a stored value)."""
import hashlib
import hmac
import secrets

from . import store
from .conf import OLDEST_SAVE_VERSION, PROTOCOL_VERSION
from .errors import CODE_AUTH, CODE_BAD_REQUEST, CODE_BUSY, CODE_INTERNAL, Refusal
from .util import INT32_MAX, Allowance, as_int

MAX_TOKEN_CHARS = 256
MAX_FUNCS = 16
LOGIN_FUNC = 101
# Accounts made (a 300, or a 301 that registers an id new here), as
# (at once, then a minute). A player makes three, one per save slot, once;
# a test or a benchmark of the server's own user makes a few hundred. Other
# users' processes share an allowance of their own, so they cannot spend
# the player's, and together they add at most 14,460 accounts (under 10 MB)
# a day.
OWN_NEW_ACCOUNTS = (600, 60)
OTHER_NEW_ACCOUNTS = (60, 10)
TOO_MANY_ACCOUNTS = "新账号创建过多, 请稍后再试"
# An id this server never gave out is a save of the player's, brought from
# another server or kept across a wiped data folder: only the server's own
# user registers it, or another user who learnt the player's ids (they are
# given in order) could take them first with tokens of its own.
UNKNOWN_ID = "该账号不在这台服务器上, 无法登录"


class NewAccounts:
    """The allowances of new accounts: one for the server's own user (in
    memory), one shared by every other user's process, kept in the database
    and taken in the transaction that makes the account, so that no start
    gives them a new burst."""

    def __init__(self, own=OWN_NEW_ACCOUNTS, others=OTHER_NEW_ACCOUNTS):
        self.own = Allowance(*own)
        self.others = store.StoredAllowance("others_new_accounts", *others)

    def take(self, own_user, db):
        """For another user, inside the transaction that makes the account."""
        if not (self.own.take() if own_user else self.others.take(db)):
            raise Refusal(CODE_BUSY, TOO_MANY_ACCOUNTS)


def _same(a, b):
    return hmac.compare_digest(a.encode("utf-8"), b.encode("utf-8"))


def _client_ok(app, req):
    key = req.get("key")
    version = as_int(req.get("version"))
    return isinstance(key, str) and _same(key, app.settings.client_key) \
        and version is not None and version >= PROTOCOL_VERSION


def _token_hash(salt, token):
    return hashlib.sha256(salt + token.encode("utf-8")).digest()


def vip_left(vip_end, now):
    return max(0, vip_end - now)


def server_fields(row, now):
    """The fields of 302, also part of the 301 reply."""
    return {"timestamp": now, "vip_time": vip_left(row["vip_end"], now), "diamond": row["diamonds"]}


def account_row(db, account_id):
    cur = db.execute("SELECT id, diamonds, vip_end, hill_milli, robber, name FROM accounts WHERE id = ?",
                     (account_id,))
    row = cur.fetchone()
    if row is None:
        return None
    return dict(zip([c[0] for c in cur.description], row))


def cmd_token(app, db, req, own_user=False):
    """300: a new account with a random token; {"id": 0} tells an old or
    foreign client to update. own_user: the peer runs as the server's user."""
    if not _client_ok(app, req):
        return {"id": 0}
    if own_user:
        app.new_accounts.take(own_user, db)
    token = secrets.token_hex(16)
    salt = secrets.token_bytes(16)
    now = app.clock.now()
    with store.transaction(db):
        if not own_user:
            app.new_accounts.take(own_user, db)
        nid = int(store.get_meta(db, "next_account", store.FIRST_ACCOUNT_ID))
        # Ids adopted from other servers are never given out again.
        while db.execute("SELECT 1 FROM accounts WHERE id = ?", (nid,)).fetchone():
            nid += 1
        if nid > INT32_MAX:
            raise Refusal(CODE_INTERNAL, "服务器无法再创建新账号")
        db.execute("INSERT INTO accounts (id, token_salt, token_hash, created) VALUES (?, ?, ?, ?)",
                   (nid, salt, _token_hash(salt, token), now))
        store.set_meta(db, "next_account", nid + 1)
    return {"id": nid, "token2": token}


def cmd_session(app, db, req, own_user=False):
    """301: checks the id, token and signature and opens a session. An id
    this server never gave out is registered with the token presented when
    the server's own user asks (a save from a wiped or another server keeps
    working), refused to anyone else; an id held here with another token is
    refused. Returns (body, account id)."""
    if not _client_ok(app, req):
        return {"state": 1}, None
    aid = as_int(req.get("id"))
    token = req.get("token")
    stamp = as_int(req.get("stamp"))
    sig = req.get("s")
    if aid is None or not 1 <= aid <= INT32_MAX:
        raise Refusal(CODE_BAD_REQUEST, "账号信息无效")
    if not isinstance(token, str) or not 0 < len(token) <= MAX_TOKEN_CHARS:
        raise Refusal(CODE_BAD_REQUEST, "存档缺少登录凭证, 无法连接服务器")
    if stamp is None or not isinstance(sig, str):
        raise Refusal(CODE_BAD_REQUEST, "登录请求不完整")
    version = as_int(req.get("version"))
    expected = hashlib.md5((token + str(version) + str(stamp)).encode("utf-8")).hexdigest()
    if not _same(sig, expected):
        raise Refusal(CODE_AUTH, "登录校验失败")
    now = app.clock.now()
    # A known account is a read, answered whatever the disk; only an id
    # new here is written.
    with store.reading(db):
        found = _known(db, aid, token)
    if found is None:
        if not own_user:
            raise Refusal(CODE_AUTH, UNKNOWN_ID)
        with store.transaction(db):
            found = _known(db, aid, token)  # registered by another connection meanwhile
            if found is None:
                app.new_accounts.take(own_user, db)
                salt = secrets.token_bytes(16)
                db.execute("INSERT INTO accounts (id, token_salt, token_hash, adopted, created) "
                           "VALUES (?, ?, ?, 1, ?)", (aid, salt, _token_hash(salt, token), now))
                found = _known(db, aid, token)
    acct, funcs = found
    if not any(f["func_id"] == LOGIN_FUNC for f in funcs):
        funcs.insert(0, {"func_id": LOGIN_FUNC, "value": 0})
    body = {"state": 0, "session": secrets.token_hex(16), "dbver": OLDEST_SAVE_VERSION}
    body.update(server_fields(acct, now))
    body["funcs"] = funcs
    return body, aid


def _known(db, aid, token):
    """(account row, stored values) of the id held here, None when it is
    not; a token other than its own is refused."""
    row = db.execute("SELECT token_salt, token_hash FROM accounts WHERE id = ?", (aid,)).fetchone()
    if row is None:
        return None
    if not hmac.compare_digest(_token_hash(row[0], token), row[1]):
        raise Refusal(CODE_AUTH, "该账号的登录凭证不符, 无法登录")
    funcs = [{"func_id": f, "value": v} for f, v in
             db.execute("SELECT func_id, value FROM funcs WHERE account_id = ? ORDER BY func_id", (aid,))]
    return account_row(db, aid), funcs


def cmd_server_data(ctx, req):
    """302."""
    acct = account_row(ctx.db, ctx.account)
    return server_fields(acct, ctx.app.clock.now())


def cmd_upload(ctx, req):
    """501: one value per func id ({"state": 1} leaves it unrecorded)."""
    func_id = as_int(req.get("func_id"))
    value = as_int(req.get("value"))
    if func_id is None or value is None or not 1 <= func_id <= INT32_MAX or not -INT32_MAX - 1 <= value <= INT32_MAX:
        return {"state": 1}
    db = ctx.db
    with store.transaction(db):
        known = db.execute("SELECT 1 FROM funcs WHERE account_id = ? AND func_id = ?",
                           (ctx.account, func_id)).fetchone()
        count = db.execute("SELECT COUNT(*) FROM funcs WHERE account_id = ?", (ctx.account,)).fetchone()[0]
        if not known and count >= MAX_FUNCS:
            return {"state": 1}
        db.execute("INSERT INTO funcs (account_id, func_id, value) VALUES (?, ?, ?) "
                   "ON CONFLICT (account_id, func_id) DO UPDATE SET value = excluded.value",
                   (ctx.account, func_id, value))
    return {"state": 0}
