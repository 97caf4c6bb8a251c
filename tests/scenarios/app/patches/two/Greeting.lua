return "patch 2"
