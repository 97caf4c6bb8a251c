booted = (booted or "") .. "Main"
startedAt = millisecondNow()
