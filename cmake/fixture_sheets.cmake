# write_fixture_sheets(SOURCE_DIR <dir> OUTPUT_DIR <dir>)
#
# The screens' sprite sheets are not in the repository; the fixtures describe the frames they need in
# compact JSON, one file per sheet: <SOURCE_DIR>/BasicUI/foo.json becomes <OUTPUT_DIR>/BasicUI/foo.plist
# (the sheet "BasicUI/foo.plist" of the resource lookup). A file holds
#     { "size": [w, h], "frames": ["a.png", ["b.png", w, h], ...] }
# where a bare name takes the default size. The frames lie side by side over a texture that the
# placeholder mode stands in for. Written at configure time; editing a file configures again.
function(write_fixture_sheets)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "SOURCE_DIR;OUTPUT_DIR" "")
    file(GLOB_RECURSE sheets CONFIGURE_DEPENDS RELATIVE ${arg_SOURCE_DIR} ${arg_SOURCE_DIR}/*.json)
    foreach(sheet ${sheets})
        set(source ${arg_SOURCE_DIR}/${sheet})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(READ ${source} json)
        string(JSON default_w GET "${json}" size 0)
        string(JSON default_h GET "${json}" size 1)
        string(JSON count LENGTH "${json}" frames)
        set(body "")
        set(x 0)
        if(count GREATER 0)
            math(EXPR last "${count} - 1")
            foreach(i RANGE ${last})
                string(JSON kind TYPE "${json}" frames ${i})
                if(kind STREQUAL "ARRAY")
                    string(JSON name GET "${json}" frames ${i} 0)
                    string(JSON w GET "${json}" frames ${i} 1)
                    string(JSON h GET "${json}" frames ${i} 2)
                else()
                    string(JSON name GET "${json}" frames ${i})
                    set(w ${default_w})
                    set(h ${default_h})
                endif()
                string(APPEND body "<key>${name}</key><dict><key>frame</key><string>{{${x},0},{${w},${h}}}</string>"
                       "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                       "<key>sourceSize</key><string>{${w},${h}}</string></dict>\n")
                math(EXPR x "${x} + ${w}")
            endforeach()
        endif()
        string(REGEX REPLACE "\\.json$" ".plist" output ${sheet})
        string(REGEX REPLACE "\\.json$" ".png" texture ${sheet})
        get_filename_component(texture ${texture} NAME)
        file(CONFIGURE OUTPUT ${arg_OUTPUT_DIR}/${output} CONTENT
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<plist version=\"1.0\">
<dict>
<key>frames</key>
<dict>
@body@</dict>
<key>metadata</key><dict><key>textureFileName</key><string>@texture@</string></dict>
</dict>
</plist>
" @ONLY)
    endforeach()
endfunction()
