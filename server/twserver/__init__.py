"""The local game server and web API of Tarnwick (standard library only)."""
