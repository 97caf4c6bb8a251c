-- A game that goes on until it is interrupted.
drive.wait(function() return false end, 60)
