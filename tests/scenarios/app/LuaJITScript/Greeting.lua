return "main pack"
