# The application's one reverse-DNS id: the program, the desktop entry, the icons, the metadata
# and the package all take it from here.
set(GREVO_APP_ID "org.grevo.Grevo")
