// Intentionally empty: keeps a folder without sources linkable.
