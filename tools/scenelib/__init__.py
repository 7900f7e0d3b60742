"""Building blocks for the level generators: primitives and furniture (shapes, furniture),
walls with doorways (walls), the props and their templates (props), the level interface over
the pet (interface), a level's description turned into a scene (level) and deterministic JSON
(writer). The levels themselves are described in tools/levels/, one file each."""
