"""The music player's tracks: the six synthesised tunes of engine/audio/music_tracks.cpp, one
drawn at the start and at every load."""

TRACKS = ["music%d" % i for i in range(6)]


def player_fields():
    return {"klipy": list(TRACKS)}
