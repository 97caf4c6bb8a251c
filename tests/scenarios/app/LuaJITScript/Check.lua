-- Each boot module notes that it ran, so scenarios can see the order.
booted = (booted or "") .. "Check "
checkedAt = millisecondNow()
