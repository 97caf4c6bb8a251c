return "patch 3"
