# The programs look for the content in ../share/velmora from where they are, so the prefix can be anything.
install(TARGETS velmora velmora-server DESTINATION bin)
install(DIRECTORY "${VELMORA_CONTENT}/shipped" "${VELMORA_CONTENT}/download" "${VELMORA_CONTENT}/server"
    DESTINATION share/velmora)
install(FILES assets/ui/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME velmora.svg)

# Written at install time, when the prefix is known: it may well not be on the PATH.
install(CODE "
    get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/velmora.desktop.in\" \"${PROJECT_BINARY_DIR}/velmora.desktop\" @ONLY)")
install(FILES "${PROJECT_BINARY_DIR}/velmora.desktop" DESTINATION share/applications)
