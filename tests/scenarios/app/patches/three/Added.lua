return "new in patch 3"
