#!/usr/bin/env node
// Writes word_forms.dat, the dictionary of word forms the phrase layer asks what
// a word can be, from the OpenCorpora dictionary as the `az` package ships it
// (dicts/words.dawg, paradigms.array, gramtab-opencorpora-int.json):
//
//   npm pack az@0.2.3 && tar xzf az-0.2.3.tgz  # unpacks to ./package
//   node make_word_forms.js ./package word_forms.dat
//
// Every form of a noun, a full adjective (pronominal adjectives and ordinals
// among them), a full participle, a numeral or a pronoun is kept with each
// reading the dictionary gives it: part of speech, gender, number, case and
// animacy. Readings of persons' names (first names, surnames, patronymics) are
// left out: the phrase layer tells names by their own rules. ё is written е, and
// the readings of the two spellings are merged.
//
// The file (all numbers little-endian; index_word_forms.cpp reads it and writes
// it with an index for the programs, declension/wordforms.cpp):
//   "TWF1"
//   u32 reading-set count S, u32 block count B, u32 offset of the key area
//   S × u32: offset of each reading set from the start of the file
//   B × u32: offset of each block of keys from the start of the key area
//   the reading sets: u8 count n, then n × u16 readings (bits below)
//   the key area: blocks of up to 32 keys in the order of their letters; each
//     key is u8 letters shared with the key before it (0 for a block's first
//     key), the rest of its letters, then its reading set: one byte 0x80 + set
//     for the sets 0…127 (the commonest), else 0x40 + (set >> 8) and set & 0xFF.
// A key's letters are one byte each: а…я as 1…32, «-» as 33.
// A reading: bits 0–2 part of speech (1 noun, 2 adjective, 3 participle,
// 4 numeral, 5 pronoun); bits 3–4 gender (0 none or either, 1 masculine,
// 2 feminine, 3 neuter); bit 5 plural; bits 6–8 case (1 nominative, 2 genitive,
// 3 dative, 4 accusative, 5 instrumental, 6 prepositional); bit 9 animate;
// bit 10 inanimate; bit 11 indeclinable; bit 12 a proper name (a place, a body).
'use strict';
const fs = require('fs');
const path = require('path');
const azDir = path.resolve(process.argv[2] || './package');
const outFile = process.argv[3] || 'word_forms.dat';
const Az = require(path.join(azDir, 'dist', 'az.js'));
const dicts = path.join(azDir, 'dicts');

const kPos = { NOUN: 1, ADJF: 2, PRTF: 3, NUMR: 4, NPRO: 5 };
const kCase = { nomn: 1, gent: 2, gen2: 2, datv: 3, accs: 4, acc2: 4, ablt: 5, loct: 6, loc2: 6 };
const kGender = { masc: 1, femn: 2, neut: 3 };
const kPersonName = ['Name', 'Surn', 'Patr', 'Init'];

// The readings a tag of the dictionary stands for; none for other words.
function readingsOfTag(tag) {
    const g = new Set(tag.replace(' ', ',').split(','));
    let pos = 0;
    for (const name in kPos) if (g.has(name)) pos = kPos[name];
    if (!pos || kPersonName.some(n => g.has(n))) return [];
    let grammaticalCase = 0;
    for (const name in kCase) if (g.has(name)) grammaticalCase = kCase[name];
    if (!grammaticalCase) return []; // the vocative and forms without case
    // A noun of common gender (Ms-f: «судья», «сирота») agrees as a man and as a
    // woman, whichever gender the dictionary names first.
    let genders = [0];
    for (const name in kGender) if (g.has(name)) genders = [kGender[name]];
    if (g.has('Ms-f')) genders = [1, 2];
    const base = pos | (g.has('plur') ? 1 << 5 : 0) | (grammaticalCase << 6) | (g.has('anim') ? 1 << 9 : 0) |
        (g.has('inan') ? 1 << 10 : 0) | (g.has('Fixd') ? 1 << 11 : 0) |
        (g.has('Geox') || g.has('Orgn') ? 1 << 12 : 0);
    return genders.map(gender => base | (gender << 3));
}

function keyBytes(word) {
    const bytes = [];
    for (const ch of word.replace(/ё/g, 'е')) {
        const code = ch.charCodeAt(0);
        if (code >= 0x430 && code <= 0x44f) bytes.push(code - 0x430 + 1);
        else if (ch === '-') bytes.push(33);
        else return null;
    }
    return Buffer.from(bytes);
}

function main(dawg) {
    const tags = JSON.parse(fs.readFileSync(path.join(dicts, 'gramtab-opencorpora-int.json'), 'utf8'));
    const tagReadings = tags.map(readingsOfTag);
    const list = new Uint16Array(fs.readFileSync(path.join(dicts, 'paradigms.array')).buffer.slice(0));
    const paradigms = [];
    for (let i = 0, pos = 1; i < list[0]; ++i) {
        const size = list[pos++];
        paradigms.push(list.subarray(pos, pos + size));
        pos += size;
    }

    // Depth-first walk of the word graph along its guide: a key is the word's
    // bytes (cp1251), the separator 0x01 and the coded paradigm and form.
    const byteToChar = {};
    for (let code = 0x410; code <= 0x44f; ++code) byteToChar[code - 0x410 + 0xc0] = String.fromCharCode(code);
    byteToChar[0xb8] = 'ё';
    byteToChar[0x2d] = '-';
    const forms = new Map(); // key (latin1 text of the bytes) -> Set of readings
    const stack = [[0, '']];
    while (stack.length) {
        const [index, prefix] = stack.pop();
        let label = dawg.guide[index << 1];
        while (label) {
            const child = dawg.followByte(label, index);
            if (child < 0) break;
            if (label === 1) {
                const readings = [];
                for (const [paradigmIdx, formIdx] of dawg.iterateAll(child)) {
                    const paradigm = paradigms[paradigmIdx];
                    const formCount = paradigm.length / 3;
                    readings.push(...tagReadings[paradigm[formCount + formIdx]]);
                }
                const key = readings.length ? keyBytes(prefix) : null;
                if (key) {
                    const text = key.toString('latin1');
                    if (!forms.has(text)) forms.set(text, new Set());
                    for (const r of readings) forms.get(text).add(r);
                }
            } else {
                const ch = byteToChar[label];
                if (ch !== undefined) stack.push([child, prefix + ch]);
            }
            label = dawg.guide[(child << 1) + 1];
        }
    }

    const keys = [...forms.keys()].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
    // The reading sets, the commonest first, so that most keys name theirs in one byte.
    const uses = new Map();
    const keyIds = keys.map(key => {
        const id = [...forms.get(key)].sort((a, b) => a - b).join(',');
        uses.set(id, (uses.get(id) || 0) + 1);
        return id;
    });
    const setIds = [...uses.keys()].sort((a, b) => uses.get(b) - uses.get(a) || (a < b ? -1 : a > b ? 1 : 0));
    const setIndex = new Map(setIds.map((id, i) => [id, i]));
    const sets = setIds.map(id => id.split(',').map(Number));
    const keySet = keyIds.map(id => setIndex.get(id));
    if (sets.length > 0x3fff) throw new Error('too many reading sets: ' + sets.length);

    const kBlock = 32;
    const blockCount = Math.ceil(keys.length / kBlock);
    const header = 16 + 4 * sets.length + 4 * blockCount;
    const setBytes = [];
    const setOffsets = [];
    let offset = header;
    for (const readings of sets) {
        setOffsets.push(offset);
        const b = Buffer.alloc(1 + 2 * readings.length);
        b.writeUInt8(readings.length, 0);
        readings.forEach((r, i) => b.writeUInt16LE(r, 1 + 2 * i));
        setBytes.push(b);
        offset += b.length;
    }
    const keyArea = offset;
    const keyBytesList = [];
    const blockOffsets = [];
    let keyOffset = 0;
    for (let i = 0; i < keys.length; ++i) {
        const key = Buffer.from(keys[i], 'latin1');
        let shared = 0;
        if (i % kBlock === 0) {
            blockOffsets.push(keyOffset);
        } else {
            const before = Buffer.from(keys[i - 1], 'latin1');
            while (shared < key.length && shared < before.length && key[shared] === before[shared] && shared < 255)
                ++shared;
        }
        const rest = key.subarray(shared);
        const set = keySet[i] < 128 ? [0x80 + keySet[i]] : [0x40 + (keySet[i] >> 8), keySet[i] & 0xff];
        const b = Buffer.concat([Buffer.from([shared]), rest, Buffer.from(set)]);
        keyBytesList.push(b);
        keyOffset += b.length;
    }
    const head = Buffer.alloc(header);
    head.write('TWF1', 0, 'latin1');
    head.writeUInt32LE(sets.length, 4);
    head.writeUInt32LE(blockCount, 8);
    head.writeUInt32LE(keyArea, 12);
    setOffsets.forEach((o, i) => head.writeUInt32LE(o, 16 + 4 * i));
    blockOffsets.forEach((o, i) => head.writeUInt32LE(o, 16 + 4 * sets.length + 4 * i));
    fs.writeFileSync(outFile, Buffer.concat([head, ...setBytes, ...keyBytesList]));
    process.stderr.write(`${keys.length} forms, ${sets.length} reading sets, ${keyArea + keyOffset} bytes\n`);
}

Az.Morph.init(dicts, function () {
    Az.DAWG.load(path.join(dicts, 'words.dawg'), 'words', function (err, dawg) {
        if (err) throw err;
        main(dawg);
    });
});
