// The plug-in module: its calls come from the core library, linked whole.
