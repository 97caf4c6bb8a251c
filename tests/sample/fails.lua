-- A game that fails as soon as it has started.
error("the game gave up", 0)
