// Keeps a library target valid while its directories are still empty.
