booted = (booted or "") .. "Agent "
