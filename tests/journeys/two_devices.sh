#!/usr/bin/env bash
# One player on two devices and one velmora-server: tests/journeys/two_devices.sh FOLDER-of-the-programs.
# The clocks of the devices decide nothing. The first device's runs ahead by SKEW seconds (10 minutes, then 6 hours):
# it saves, the second device plays on, and the first then starts at what the second played, with the energy that
# the second spent. A server that goes back to an older copy of its database loses no slot of the device's.
set -euo pipefail
programs=$1
work=$(mktemp -d)
server=
trap '[[ -z $server ]] || kill "$server"; rm -rf "$work"' EXIT

fail() {
    echo "$1" >&2
    cat "$work/log" >&2
    exit 1
}

# The playtest's clock goes on from the date kept in the data folder: 2 March 2026 at noon for a new one.
readonly FIRST_DATE=1772452800000

start_server() {
    "$programs/velmora-server" --port 0 --data-dir "$work/server" >"$work/server.out" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        url=$(sed -n 's/^Serving at //p' "$work/server.out")
        [[ -z $url ]] || return 0
        sleep 0.1
    done
    fail "The server did not start: $(cat "$work/server.out")"
}

stop_server() {
    kill "$server"
    wait "$server" || true
    server=
}

# A device signed in to a game account, with its clock `skew` seconds ahead.
new_device() {
    local folder=$work/$1 account=$2 skew=$3
    mkdir -p "$folder"
    echo "{\"user\":{\"id\":\"$account\",\"userName\":\"Player\"},\"achievements\":[]}" >"$folder/GameServices.json"
    echo $((FIRST_DATE + skew * 1000)) >"$folder/PlaytestDate"
}

# Plays the commands given on one device, which is then shut down.
play() {
    local device=$1
    shift
    printf '%s\n' "$@" | "$programs/velmora-playtest" --server "$url" --data-dir "$work/$device" /dev/stdin \
        >"$work/log" 2>&1
}

start_server
for skew in 600 21600; do
    rm -rf "$work/first" "$work/second"
    new_device first "player-$skew" "$skew"
    new_device second "player-$skew" 0
    play first 'play 1 choice' 'hold "I never really left." 1.2' 'await story.command Dialogue' 'wait 2' \
        'expect story.commandId 18' || fail "Ahead by $skew s, the first device did not save."
    play second 'play 1 choice' 'expect story.commandId 40' 'hold "She chose the right person." 1.2' \
        'await story.command Dialogue' 'wait 2' 'expect story.commandId 42' 'expect player.dailyEnergy 8' ||
        fail "Ahead by $skew s, the second device did not go on from the first device's slot."
    play first 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'expect story.commandId 42' \
        'expect player.dailyEnergy 8' || fail "Ahead by $skew s, the first device rewound the second's progress."
    play second 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'expect story.commandId 42' ||
        fail "Ahead by $skew s, the second device lost its progress."
done

# Slot 1 is at a decision when the server's database is copied; slot 2 is begun after, from Replay. The copy comes
# back without its last good copy: the server has never heard of slot 2, which the device keeps and sends back.
stop_server
cp "$work/server/Services.db" "$work/older.db"
start_server
play second 'play 1 @Play' 'press @Play' 'await story.command Dialogue' 'press @Pause' 'press @Replay' 'press @Slot2Open' 'await scene EpisodeLoadScreen' \
    'play 1 choice' 'hold "I never really left." 1.2' 'await story.command Dialogue' 'wait 2' \
    'expect player.slot 2' || fail "Slot 2 was not played."
stop_server
cp "$work/older.db" "$work/server/Services.db"
rm -f "$work/server/Services.db-wal" "$work/server/Services.db-shm" "$work/server/Services.db.last-good"
start_server
play second 'play 1 @Play' 'happened log "sends its own back"' || fail "The device did not send slot 2 back."
grep -q '"commandId":18' "$work/second/Slot2.json" || fail "Slot2.json is gone."
# The first device, of the same player, finds it there.
play first 'play 1 @Play' || fail "The first device did not start."
grep -q '"commandId":18' "$work/first/Slot2.json" || fail "The server did not get slot 2 back."
echo "Two devices, their clocks 10 minutes and 6 hours apart, and an older database lost no progress."
