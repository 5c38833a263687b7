// The main window unit; filled by the application shell.
