"""The settings file, the diamond shop's catalogue and the hill's seats."""
import json
import os

from .util import INT32_MAX, as_int

REQUIRED_KEYS = ("app_key", "client_key", "net_request_key", "net_reply_key1", "net_reply_key2")

# The protocol version of the game this server speaks to (commands 300/301
# refuse older clients).
PROTOCOL_VERSION = 155
# The oldest save network version accepted ("dbver" of the session reply):
# every save, also one that an older client never stamped.
OLDEST_SAVE_VERSION = 0

# Reward kinds the game pays out from a server row (its Item.addItem and
# GiftSpecialCode.check). Kind 2 names an item object the server cannot
# send (the game pays nothing for it from a row): items go as kind 1.
REWARD_KINDS = frozenset(
    [1, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 99, 100, 101, 102, 103]
    + [9900, 9902, 9910, 9990, 9991, 9992, 9993, 9994, 9995, 9996, 9997, 9998])
KIND_VIP = 99
KIND_DIAMONDS = 100


class ConfigError(Exception):
    pass


def read_key_values(path):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except (OSError, UnicodeError) as exc:
        raise ConfigError("cannot read %s: %s" % (path, getattr(exc, "strerror", None) or exc)) from exc
    values = {}
    for number, line in enumerate(lines, 1):
        text = line.strip()
        if not text or text.startswith("#"):
            continue
        key, sep, value = text.partition("=")
        if not sep or not key.strip():
            raise ConfigError("%s line %d: expected key=value" % (path, number))
        values[key.strip()] = value.strip()
    return values


class Settings:
    def __init__(self, path):
        self.path = os.path.abspath(path)
        values = read_key_values(self.path)
        missing = [k for k in REQUIRED_KEYS if not values.get(k)]
        if missing:
            raise ConfigError("%s: missing %s" % (self.path, ", ".join(missing)))
        self.app_key = values["app_key"]
        self.client_key = values["client_key"]
        self.request_key = values["net_request_key"]
        self.reply_key1 = values["net_reply_key1"]
        self.reply_key2 = values["net_reply_key2"]
        # Disk for other users: their stored backups together, and the free
        # space none of theirs may take (the player's own writes need it).
        self.others_backup_bytes = _mb_setting(values, "other_users_backups_mb", 1024, self.path)
        self.keep_free_bytes = _mb_setting(values, "keep_free_mb", 256, self.path)
        base = os.path.dirname(self.path)
        self.catalogue_path = os.path.join(base, values.get("catalogue") or "catalogue.json")
        self.hill_path = os.path.join(base, values.get("hill") or "hill.json")


def _mb_setting(values, key, default, path):
    """A size in MB (ASCII digits, 0 to 2^30) as bytes."""
    text = values.get(key)
    if text is None:
        return default << 20
    if not (text.isascii() and text.isdigit()) or len(text) > 10 or int(text) > 1 << 30:
        raise ConfigError("%s: %s must be a whole number of MB in digits 0-9" % (path, key))
    return int(text) << 20


def _load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, UnicodeError, ValueError) as exc:
        raise ConfigError("cannot read %s: %s" % (path, getattr(exc, "strerror", None) or exc)) from exc


def _int_field(obj, name, where, low=0, high=INT32_MAX, default=None):
    value = obj.get(name, default)
    number = as_int(value)
    if number is None or not low <= number <= high:
        raise ConfigError("%s: %s must be an integer from %d to %d" % (where, name, low, high))
    return number


def check_row(row, where):
    """A reward row {"type", "subtype", "val"} of a kind the game pays."""
    if not isinstance(row, dict):
        raise ConfigError(where + ": a row must be an object")
    kind = _int_field(row, "type", where, 1, 99999)
    if kind not in REWARD_KINDS:
        raise ConfigError("%s: kind %d is not one the game pays out" % (where, kind))
    if kind == KIND_VIP:
        raise ConfigError(where + ": VIP time is given by vip_days, not by a row")
    return {"type": kind, "subtype": _int_field(row, "subtype", where, -INT32_MAX, INT32_MAX, 0),
            "val": _int_field(row, "val", where)}


class Good:
    def __init__(self, gid, price, rows, vip_days, vip_double, name):
        self.id = gid
        self.price = price
        self.rows = rows
        self.vip_days = vip_days
        self.vip_double = vip_double
        self.name = name


class Catalogue:
    def __init__(self, path):
        data = _load_json(path)
        goods = data.get("goods") if isinstance(data, dict) else None
        if not isinstance(goods, list):
            raise ConfigError(path + ": expected {\"goods\": [...]}")
        self.goods = {}
        self.order = []
        for i, g in enumerate(goods):
            where = "%s: good %d" % (path, i + 1)
            if not isinstance(g, dict):
                raise ConfigError(where + ": must be an object")
            gid = _int_field(g, "id", where, 1)
            if gid in self.goods:
                raise ConfigError("%s: id %d listed twice" % (where, gid))
            price = _int_field(g, "price", where, 0, 999999)
            rows = g.get("content", [])
            if not isinstance(rows, list):
                raise ConfigError(where + ": content must be a list")
            vip_days = _int_field(g, "vip_days", where, 0, 36500, 0)
            vip_double = g.get("vip_double", False) is True
            if vip_days and vip_double:
                raise ConfigError(where + ": vip_days and vip_double exclude each other")
            self.goods[gid] = Good(gid, price, [check_row(r, where) for r in rows], vip_days, vip_double,
                                   str(g.get("name", "")))
            self.order.append(gid)

    def price_list(self):
        return [{"id": gid, "price": self.goods[gid].price} for gid in self.order]


class Seat:
    def __init__(self, obj, where):
        self.key = obj.get("key")
        if not isinstance(self.key, str) or not self.key:
            raise ConfigError(where + ": key must be a non-empty text")
        self.name = obj.get("name")
        if not isinstance(self.name, str) or not self.name:
            raise ConfigError(where + ": name must be a non-empty text")
        star = obj.get("star")
        if isinstance(star, bool) or not isinstance(star, (int, float)) or not 0 < star <= 100:
            raise ConfigError(where + ": star must be a number above 0")
        # Tenths, so that points are counted in whole numbers.
        self.star10 = int(round(star * 10))
        self.star = self.star10 / 10
        self.is_vip = 1 if obj.get("is_vip") else 0
        self.annoy = 1 if obj.get("annoy") else 0
        self.min_fight_point = _int_field(obj, "min_fight_point", where)
        self.max_fight_point = _int_field(obj, "max_fight_point", where)
        if self.max_fight_point < self.min_fight_point:
            raise ConfigError(where + ": max_fight_point below min_fight_point")
        self.count_max = _int_field(obj, "count_max", where, 1, 1000)


class HillConfig:
    def __init__(self, path):
        data = _load_json(path)
        if not isinstance(data, dict) or not isinstance(data.get("seats"), list) or not data["seats"]:
            raise ConfigError(path + ": expected {\"seats\": [...]} with at least one seat")
        self.points_per_hour = _int_field(data, "points_per_hour", path, 0, 1000000)
        self.vip_bonus_percent = _int_field(data, "vip_bonus_percent", path, 0, 1000)
        self.battle_seconds = 60 * _int_field(data, "battle_minutes", path, 1, 1440)
        hours = data.get("clear_hours", [])
        if not isinstance(hours, list) or any(as_int(h) is None or not 0 <= h <= 23 for h in hours):
            raise ConfigError(path + ": clear_hours must be a list of hours 0 to 23")
        self.clear_hours = sorted(set(int(h) for h in hours))
        self.seats = []
        for i, s in enumerate(data["seats"]):
            if not isinstance(s, dict):
                raise ConfigError("%s: seat %d must be an object" % (path, i + 1))
            self.seats.append(Seat(s, "%s: seat %d" % (path, i + 1)))
        keys = [s.key for s in self.seats]
        if len(set(keys)) != len(keys):
            raise ConfigError(path + ": two seats share a key")
        self.by_key = {s.key: s for s in self.seats}
