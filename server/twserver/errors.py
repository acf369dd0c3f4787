"""Error answers of the game server: {"data": "", "desc": text, "code": n}.
The game shows the text followed by "#", the command and the code."""

CODE_SESSION = 1        # no open session, or not this connection's
CODE_BAD_REQUEST = 2    # a field missing or out of range
CODE_AUTH = 3           # the account's token does not match
CODE_REFUSED = 4        # a rule of the hill refuses it
CODE_UNKNOWN_COMMAND = 5
CODE_BUSY = 6           # the database stayed locked
CODE_INTERNAL = 7


class Refusal(Exception):
    def __init__(self, code, desc):
        super().__init__(desc)
        self.code = code
        self.desc = desc
